// The mail client's store: the folders and their items as JSON, the data file they come
// from, and the test hooks (call log, faults). One lock guards it all; every object of the
// model holds the store alive.
#pragma once

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "mailclient.h"

namespace mailclient {

struct Store {
  std::mutex lock;
  nlohmann::json data;  // {"inbox": [...], "calendar": [...], ...}
  std::string path;     // the data file written back after each change ("" for the sample)
};

// The store the next Application object uses, loading it on first use from the file
// WIN.INI names (or the built-in sample).
std::shared_ptr<Store> CurrentStore();

// A data file's JSON when it is one: an object whose folder members are arrays of objects.
std::optional<nlohmann::json> ParseStore(const std::string& text);
// Writes the store back to its file (under the store's lock).
void SaveStore(Store& store);

// The folder's member name in the data file for a default-folder number ("" when none).
const char* FolderName(LONG number);

// The built-in sample store.
extern const char kSampleStore[];

// Test hooks, kept under their own lock.
void LogCall(const char* object, DISPID dispid, WORD flags, const DISPPARAMS* params);
// Whether this call of `dispid` is one a test asked to fail.
bool CallFails(DISPID dispid);
bool CreateFails();
int CountOffset();
void ObjectMade();
void ObjectGone();

}  // namespace mailclient
