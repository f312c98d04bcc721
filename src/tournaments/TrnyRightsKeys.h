#pragma once
// The tournament settings as admin rights keys: each setting's admin key
// with its label, in the settings' order. The admin rights catalogue lists
// them under the tournaments. Pure; any thread.
#include "accounts/AdminRights.h"

namespace q7 {

TRightsKeys TrnyRightsKeys();

}  // namespace q7
