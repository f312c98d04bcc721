#pragma once
// Shared objects and the keyed, process-wide lists that hold them.
//
// Every long-lived shared object (ring game, tournament, player and admin
// session, account, blacklist entry, e-mail list) derives from QLObject and
// lives in one QLObjectList<T>. Many threads look objects up, use them and
// drop them while others add and remove them. A lookup hands out a TObjRef,
// which holds one "open" of the object; removing an object from its list marks
// it killed, after which nobody can open it again, and whoever lets go of it
// last (the remover when nobody holds it, else the last TObjRef) frees it,
// exactly once.
//
// Lock order: a list's lock may be held while an object's count lock is taken
// (lookups open the object under the list lock), never the reverse. The list
// never takes an object's Lock and never runs other code under its own lock:
// objects it frees are destroyed after the list lock is released.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Mutex.h"

namespace q7 {

class QLObject {
 public:
  QLObject() = default;
  virtual ~QLObject() = default;
  QLObject(const QLObject&) = delete;
  QLObject& operator=(const QLObject&) = delete;

  // Adds a user; false (and no user added) once the object is killed. Any thread.
  bool OpenObj();
  // Drops a user; true when that was the last user of a killed object, and the
  // caller must then free it. Any thread.
  bool ReleaseAndFree();
  // Marks the object killed; true when nobody uses it, and the caller must then
  // free it (otherwise the last ReleaseAndFree says so). Any thread.
  bool FreeNow();
  // Any thread.
  int32_t GetAccessCount() const;
  bool IsKilled() const;

 protected:
  // Guards the derived class's own fields (GUARDED_BY(FLock)): getters hold
  // it shared, setters exclusively. Never taken by the list.
  mutable TSharedMutex FLock;

 private:
  mutable TMutex FCount;  // guards the open count and the kill mark only
  int32_t FAccessCount GUARDED_BY(FCount) = 0;
  bool FKill GUARDED_BY(FCount) = false;
};

namespace detail {
// Drops one open of `obj` and frees it when that was the last user of a killed
// object. Any thread.
void ReleaseObject(QLObject* obj) noexcept;
}  // namespace detail

// One open of a shared object, released (and the object freed when it was
// removed meanwhile and this was its last user) when the handle goes out of
// scope. Move-only; an empty handle means "not found or going away". Use on
// one thread at a time.
template <class T>
class TObjRef {
 public:
  TObjRef() = default;
  TObjRef(TObjRef&& other) noexcept : FObj(std::exchange(other.FObj, nullptr)) {}
  TObjRef& operator=(TObjRef&& other) noexcept {
    if (this != &other) {
      Reset();
      FObj = std::exchange(other.FObj, nullptr);
    }
    return *this;
  }
  TObjRef(const TObjRef&) = delete;
  TObjRef& operator=(const TObjRef&) = delete;
  ~TObjRef() { Reset(); }

  T* Get() const { return FObj; }
  T* operator->() const { return FObj; }
  T& operator*() const { return *FObj; }
  explicit operator bool() const { return FObj != nullptr; }

  // Lets go early; the handle is empty afterwards.
  void Reset() noexcept {
    if (FObj) detail::ReleaseObject(std::exchange(FObj, nullptr));
  }

 private:
  template <class>
  friend class QLObjectList;
  // Takes over one open already made on `obj`.
  static TObjRef Adopt(T* obj) {
    TObjRef ref;
    ref.FObj = obj;
    return ref;
  }

  T* FObj = nullptr;
};

// The order of every list's keys, which loaders that sort their rows first
// must follow too: characters compared as lower-cased code points, a
// malformed byte as a value above every code point (so it equals only
// itself), and a shorter key before a longer one with the same start.
// Negative, 0 or positive as `a` sorts before, with or after `b`. Any thread.
int CompareObjectKeys(std::string_view a, std::string_view b);
// The value that ordering compares for the character at `pos` of `key`;
// moves `pos` past it.
uint32_t ObjectKeyChar(std::string_view key, size_t& pos);

// The untyped machinery behind QLObjectList<T>: a sorted vector of (key,
// object), keys compared case-insensitively (Unicode lower case, as player
// names need; malformed bytes equal only themselves). Every operation takes the list lock and turns
// an exception into its failure result. Any thread unless said otherwise.
class TObjectListCore {
 public:
  struct TEntry {
    std::string Key;
    QLObject* Obj;
  };

  TObjectListCore() = default;
  ~TObjectListCore();
  TObjectListCore(const TObjectListCore&) = delete;
  TObjectListCore& operator=(const TObjectListCore&) = delete;

  bool IsObject(std::string_view key) const;
  // Adds and opens `obj` when no entry has the key; on success the list owns it.
  bool Add(std::string_view key, QLObject* obj);
  // The object under the key or at the index, opened; nullptr when absent or dying.
  QLObject* GetKey(std::string_view key) const;
  QLObject* GetIndex(int index) const;
  // Opens `obj` only while it is still in the list (it is not touched otherwise).
  bool Open(const QLObject* obj) const;
  std::string KeyListText() const;
  std::vector<std::string> Keys() const;
  bool RemoveKey(std::string_view key);
  bool RemoveObject(const QLObject* obj);
  bool Resort(const QLObject* obj, std::string_view newKey);
  void Clear();
  int Count() const;

  // Holds the list lock for a consistent pass. The lock is recursive, so list
  // operations may be called while a pass holds it.
  class TPass {
   public:
    // The analysis cannot follow a lock held for an object's lifetime.
    explicit TPass(const TObjectListCore& list) NO_THREAD_SAFETY_ANALYSIS : FList(list) {
      FList.FCS.Lock();
    }
    ~TPass() NO_THREAD_SAFETY_ANALYSIS { FList.FCS.Unlock(); }
    TPass(const TPass&) = delete;
    TPass& operator=(const TPass&) = delete;
    // The entries in key order.
    const std::vector<TEntry>& Entries() const {
      FList.FCS.AssertHeld();  // this pass holds it
      return FList.FKeyList;
    }

   private:
    const TObjectListCore& FList;
  };

 private:
  std::vector<TEntry>::const_iterator Find(std::string_view key) const REQUIRES(FCS);
  std::vector<TEntry>::const_iterator FindObj(const QLObject* obj) const REQUIRES(FCS);
  // Marks the entry's object killed and removes the entry; returns the object
  // when the caller must free it (after releasing the lock).
  QLObject* Detach(std::vector<TEntry>::const_iterator it) REQUIRES(FCS);

  mutable TRecursiveMutex FCS;
  // Sorted by key, case-insensitively.
  std::vector<TEntry> FKeyList GUARDED_BY(FCS);
};

// A process-wide keyed list of shared objects of type T (derived from QLObject).
// Lookups hand out typed handles, so callers neither cast nor release by hand.
// Any thread.
template <class T>
class QLObjectList {
  static_assert(std::is_base_of_v<QLObject, T>, "listed objects derive from QLObject");

 public:
  // A consistent pass over the list: the list lock is held while the view lives.
  // Objects seen through it stay valid for that time; Open() keeps one beyond it.
  class TLockedView {
   public:
    int Count() const { return static_cast<int>(FPass.Entries().size()); }
    const std::string& Key(int index) const { return FPass.Entries()[index].Key; }
    T* Object(int index) const { return static_cast<T*>(FPass.Entries()[index].Obj); }
    TObjRef<T> Open(int index) const {
      T* obj = Object(index);
      return obj->OpenObj() ? TObjRef<T>::Adopt(obj) : TObjRef<T>();
    }

   private:
    friend class QLObjectList;
    explicit TLockedView(const TObjectListCore& list) : FPass(list) {}
    TObjectListCore::TPass FPass;
  };

  // True when the key is present.
  bool IsObject(std::string_view key) const { return FCore.IsObject(key); }
  // Adds the object under the key unless an entry has that key (compared
  // case-insensitively); the list then owns it (`obj` is emptied) and the
  // creator gets it opened. On a duplicate key, returns an empty handle and
  // leaves `obj` with the caller.
  TObjRef<T> AddKeyObject(std::string_view key, std::unique_ptr<T>& obj) {
    if (!obj || !FCore.Add(key, obj.get())) return {};
    return TObjRef<T>::Adopt(obj.release());
  }
  // The object under the key, opened; empty when absent or being removed.
  TObjRef<T> GetKeyObject(std::string_view key) const { return Wrap(FCore.GetKey(key)); }
  // The object at a sorted index, opened; empty outside 0 .. Count()-1 or dying.
  TObjRef<T> GetIndexObject(int index) const { return Wrap(FCore.GetIndex(index)); }
  // Opens an object known by address only while it is still listed.
  TObjRef<T> OpenObject(const T* obj) const {
    return FCore.Open(obj) ? TObjRef<T>::Adopt(const_cast<T*>(obj)) : TObjRef<T>();
  }
  // All keys, each followed by CR LF.
  std::string GetKeyList() const { return FCore.KeyListText(); }
  std::vector<std::string> GetKeys() const { return FCore.Keys(); }
  // Removes the entry; its object is freed at once when nobody uses it, else by
  // its last user. True when an entry was removed.
  bool RemoveKey(std::string_view key) { return FCore.RemoveKey(key); }
  // The same, found by object (a handle's Get() or a remembered address). An
  // object that is no longer listed is left untouched: it is already killed and
  // may already be freed.
  bool RemoveObject(const T* obj) { return FCore.RemoveObject(obj); }
  // Moves the object's entry to a new key. False (nothing changed) when the
  // object is not listed or another object holds the new key.
  bool ResortObject(const T* obj, std::string_view newKey) { return FCore.Resort(obj, newKey); }
  // Removes every entry; objects nobody uses are freed at once, the others by
  // their last users.
  void Clear() { FCore.Clear(); }
  int Count() const { return FCore.Count(); }
  TLockedView LockList() const { return TLockedView(FCore); }

 private:
  static TObjRef<T> Wrap(QLObject* opened) { return TObjRef<T>::Adopt(static_cast<T*>(opened)); }

  TObjectListCore FCore;
};

}  // namespace q7
