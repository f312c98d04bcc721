// The player endpoint's handlers called as the router calls them: the site
// password in front of the page, resources by name with their caching
// answers, and a player's own avatar.
#include <gtest/gtest.h>

#include <map>

#include "PlayerFixture.h"
#include "core/Strings.h"
#include "player/PlayerEndpoint.h"
#include "player/ServeMemFile.h"

namespace q7::test {
namespace {

// Fixture that loads the client media from the settings and registers the player handlers, which
// each test then calls through Call with a request shaped as the router delivers it. The base
// SetUp runs first, so the data folder, settings and log exist before the media is loaded.
class PlayerEndpointTest : public TPlayerFixture {
 protected:
  void SetUp() override {
    TPlayerFixture::SetUp();
    FMedia = std::make_shared<TClientMedia>();
    FMedia->Load(MediaOptionsFromSettings());
    TPlayerEndpointConfig config;
    config.Media = FMedia;
    // The plain port 40001 is what SitePasswordGuardsThePage looks for in the page script as
    // "packetPort: 40001"; the secure side answers 0.
    config.ListeningPort = [](bool secure) { return secure ? 0 : 40001; };
    // Looks the player up in FAccounts when the handler runs, not at SetUp, so a test can fill the
    // map afterwards. A missing player returns false and leaves file untouched. A stored name is
    // passed on as is, so a test can supply a relative name, an empty one, or a path outside the
    // data folder.
    config.Avatar = [this](const std::string& player, std::string& file) {
      auto found = FAccounts.find(player);
      if (found == FAccounts.end()) return false;
      file = found->second;
      return true;
    };
    // The config is moved in, but FMedia still shares the same media, so tests can reach its files
    // or Free it while the handlers hold it.
    SetPlayerHandlers(FHandlers, std::move(config));
  }

  // A request as the router hands it over: parameters decoded, addresses set.
  THttpResponse Call(const THttpHandler& handler, const std::string& query,
                     std::vector<std::pair<std::string, std::string>> headers = {}) {
    THttpRequest request;
    request.Method = "GET";
    request.Query = query;
    request.Headers = std::move(headers);
    // These two addresses show up in the served-resource event text that
    // ServingWritesItsEventOnceTheAnswerIsDone expects.
    request.ClientIP = "10.0.0.7";
    request.ProxyIP = "127.0.0.1";
    // Each "name=value" part split on "&" becomes one parameter line, which mirrors the router's
    // decoding.
    for (const std::string& part : SplitText(query, "&")) request.Params.AddLine(part);
    THttpResponse response;
    handler(request, response);
    return response;
  }

  std::shared_ptr<TClientMedia> FMedia;
  THttpHandlers FHandlers;
  // Maps a player name to the avatar file name that the Avatar callback hands back.
  std::map<std::string, std::string> FAccounts;
};

// An empty setting lets any password through. Otherwise the match is case-sensitive ("S3CRET" is
// refused). A missing or empty password brings back the form, while a wrong one gets the plain
// refusal text. Every answer, refusals included, has status 200.
TEST_F(PlayerEndpointTest, SitePasswordGuardsThePage) {
  struct TCase {
    const char* Setting;
    const char* Query;
    const char* Expect;  // "page", "form" or the exact answer
  };
  const TCase cases[] = {
      {"", "", "page"},
      {"", "SitePassword=anything", "page"},
      {"s3cret", "SitePassword=s3cret", "page"},
      {"s3cret", "", "form"},
      {"s3cret", "SitePassword=", "form"},
      {"s3cret", "SitePassword=wrong", "Site Password is incorrect"},
      {"s3cret", "SitePassword=S3CRET", "Site Password is incorrect"},
  };
  // The setting persists from case to case, so each case sets it again before calling.
  for (const TCase& c : cases) {
    Set(vtSitePassword, c.Setting);
    THttpResponse response = Call(FHandlers.Page, c.Query);
    EXPECT_EQ(response.Status, 200);
    std::string expect = c.Expect;
    // The page is recognised by its params block and by the port taken from ListeningPort. The
    // form is recognised by its password field and by the absence of that block.
    if (expect == "page") {
      EXPECT_NE(response.Body.find("var params = {"), std::string::npos) << c.Query;
      EXPECT_NE(response.Body.find("  packetPort: 40001,"), std::string::npos);
    } else if (expect == "form") {
      EXPECT_NE(response.Body.find("name=\"SitePassword\""), std::string::npos) << c.Query;
      EXPECT_EQ(response.Body.find("var params"), std::string::npos);
    } else {
      EXPECT_EQ(response.Body, expect) << c.Query;
    }
  }
}

TEST_F(PlayerEndpointTest, PageIsNeverCached) {
  THttpResponse response = Call(FHandlers.Page, "");
  // Copies the header pairs into a map so each header can be looked up by name.
  std::map<std::string, std::string> headers(response.Headers.begin(), response.Headers.end());
  EXPECT_EQ(headers["Cache-Control"], "no-cache, no-store, must-revalidate");
  EXPECT_EQ(headers["Last-Modified"], HttpDateText(ProgramFileTime()));
  EXPECT_EQ(response.ContentType, "text/html");
}

// RequestLanguage gives the requested index only when that language is switched on. Otherwise, and
// for text, negative or out-of-range values, it gives 0. For example, "Language=2" with only
// Language1 on gives 0.
TEST_F(PlayerEndpointTest, LanguageMustBeOneInUse) {
  struct TCase {
    const char* Query;
    const char* Language1;
    const char* Language2;
    int Expected;
  };
  const TCase cases[] = {
      {"", "No", "No", 0},
      {"Language=1", "No", "No", 0},
      {"Language=1", "Yes", "No", 1},
      {"Language=2", "Yes", "Yes", 2},
      {"Language=2", "Yes", "No", 0},
      {"Language=x", "Yes", "No", 0},
      {"Language=-1", "Yes", "No", 0},
      {"Language=9", "Yes", "No", 0},
  };
  for (const TCase& c : cases) {
    Set(vtLanguage1, c.Language1);
    Set(vtLanguage2, c.Language2);
    THttpRequest request;
    for (const std::string& part : SplitText(c.Query, "&")) request.Params.AddLine(part);
    EXPECT_EQ(RequestLanguage(request), c.Expected) << c.Query << c.Language1 << c.Language2;
  }
}

// The member pointer lets one table cover the Image, Sound and Source handlers. Names match
// without regard to case, and the extension is part of the name: "Bet.Mp3" is found but "BetMp3"
// is not. Each handler finds only its own kind, so "seat" is not a sound. Extra parameters such as
// Crc and Ver do not stop a match.
TEST_F(PlayerEndpointTest, ResourcesByNameInAnyCase) {
  struct TCase {
    THttpHandler THttpHandlers::*Handler;
    const char* Query;
    int Status;
    const char* Mime;
  };
  const TCase cases[] = {
      {&THttpHandlers::Image, "Name=seat", 200, "image/png"},
      {&THttpHandlers::Image, "Name=LOADER&Crc=1", 200, "image/gif"},
      {&THttpHandlers::Sound, "Name=Bet.Mp3", 200, "audio/mpeg"},
      {&THttpHandlers::Source, "Name=pokerminjs&Ver=7.30&Crc=0", 200, "application/javascript"},
      {&THttpHandlers::Image, "Name=Nothing", 404, ""},
      {&THttpHandlers::Image, "", 404, ""},
      {&THttpHandlers::Image, "Name=BetMp3", 404, ""},
      {&THttpHandlers::Sound, "Name=seat", 404, ""},
      {&THttpHandlers::Source, "Name=Seat", 404, ""},
  };
  for (const TCase& c : cases) {
    THttpResponse response = Call(FHandlers.*c.Handler, c.Query);
    EXPECT_EQ(response.Status, c.Status) << c.Query;
    // A miss has no body of either kind: an empty Body and a null BodyView.
    if (c.Status == 404) {
      EXPECT_EQ(response.Body, "");
      EXPECT_EQ(response.BodyView.data(), nullptr);
    } else {
      EXPECT_EQ(response.ContentType, c.Mime) << c.Query;
      EXPECT_GT(response.BodyView.size(), 0u);
    }
  }
}

// Only an exact match with the file's own date gives 304. One second later is still 200, as are
// text that is not a date and an empty header.
TEST_F(PlayerEndpointTest, ConditionalRequestsAnswer304OnlyForTheFilesOwnTime) {
  TMemFilePtr file = FMedia->Images()->Find("Seat");
  std::string date = HttpDateText(file->Date());
  std::string earlier = HttpDateText(file->Date() - std::chrono::seconds(1));
  std::string later = HttpDateText(file->Date() + std::chrono::seconds(1));
  struct TCase {
    std::string Since;
    int Status;
  };
  for (const TCase& c : {TCase{date, 304}, TCase{earlier, 200}, TCase{later, 200},
                         TCase{"not a date", 200}, TCase{"", 200}}) {
    THttpResponse response = Call(FHandlers.Image, "Name=Seat", {{"If-Modified-Since", c.Since}});
    EXPECT_EQ(response.Status, c.Status) << c.Since;
    if (c.Status == 304) {
      EXPECT_EQ(response.BodyView.data(), nullptr);
      EXPECT_EQ(response.Body, "");
    } else {
      EXPECT_EQ(response.BodyView, file->Bytes()) << c.Since;
      // A full answer carries exactly one header, Last-Modified, holding the file's date.
      ASSERT_EQ(response.Headers.size(), 1u);
      EXPECT_EQ(response.Headers[0].first, "Last-Modified");
      EXPECT_EQ(response.Headers[0].second, date);
    }
  }
}

TEST_F(PlayerEndpointTest, ServingWritesItsEventOnceTheAnswerIsDone) {
  {
    THttpResponse response = Call(FHandlers.Sound, "Name=card.ogg");
    EXPECT_EQ(Events().find("card.ogg served"), std::string::npos) << "not before it is sent";
  }
  std::string events = Events();
  EXPECT_NE(events.find("Resource"), std::string::npos) << events;
  // "in 0.0" expects the elapsed time to be printed under a tenth of a second.
  EXPECT_NE(events.find("card.ogg served to 10.0.0.7 (proxy 127.0.0.1) in 0.0"), std::string::npos)
      << events;
  EXPECT_NE(events.find(" seconds"), std::string::npos);
}

// BodyView points into the media's file. After FMedia->Free it must still read the same bytes, so
// the response has to keep that file alive.
TEST_F(PlayerEndpointTest, FilesStayAliveWhileAnAnswerHoldsThem) {
  THttpResponse response = Call(FHandlers.Image, "Name=Cards1");
  std::string copy(response.BodyView);
  FMedia->Free();
  EXPECT_EQ(std::string(response.BodyView), copy);
}

// Ann's relative name resolves under the data folder's Graphics folder. Bob's empty name gives no
// body and logs no error. Cy's path outside the data folder, Di's missing file and the unknown
// Nobody each give no body and log their own error.
TEST_F(PlayerEndpointTest, AvatarServesTheAccountsOwnPicture) {
  DataFile("Graphics/ann.png", "ann's face");
  TTempDir outside;
  WriteFile(outside.File("face.png"), "elsewhere");
  FAccounts = {
      {"Ann", "ann.png"}, {"Bob", ""}, {"Cy", outside.File("face.png")}, {"Di", "gone.png"}};

  THttpResponse response = Call(FHandlers.Avatar, "Player=Ann");
  EXPECT_EQ(response.Status, 200);
  EXPECT_EQ(response.BodyView, "ann's face");
  EXPECT_EQ(response.ContentType, "image/png");

  // Each failing case still answers 200, with neither a Body nor a BodyView.
  for (const char* player : {"Bob", "Cy", "Di", "Nobody"}) {
    response = Call(FHandlers.Avatar, std::string("Player=") + player);
    EXPECT_EQ(response.Status, 200) << player;
    EXPECT_EQ(response.BodyView.data(), nullptr) << player;
    EXPECT_EQ(response.Body, "") << player;
  }
  std::string errors = Errors();
  EXPECT_EQ(errors.find("(Bob)"), std::string::npos) << "no file is no error";
  EXPECT_NE(errors.find("Custom avatar error (Cy): File is outside the data folder"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Custom avatar error (Di): File not found: gone.png"), std::string::npos);
  EXPECT_NE(errors.find("Custom avatar error: account not found for Nobody"), std::string::npos);
}

}  // namespace
}  // namespace q7::test
