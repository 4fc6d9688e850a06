// Each folder's item properties: dispatch id, the member's name in the data file, type.
#pragma once

#include "vlplatform/dispatch.h"

namespace mailclient {

struct ItemProperty {
  DISPID dispid;
  const char* key;
  VARTYPE type;  // VT_BSTR, VT_DATE, VT_I4, VT_BOOL, or VT_DISPATCH for an object list
};

// The properties of a folder's items, null for a folder name that is none.
const std::vector<ItemProperty>* PropertiesOf(const std::string& folder);

}  // namespace mailclient
