// The model's objects: Application, namespace, folder, Items, item and object list.
#pragma once

#include "store.h"
#include "vlplatform/dispatch.h"

namespace mailclient {

// A new Application object on the current store, with one reference for the caller; null
// when creation is made to fail.
IDispatch* NewApplication();

}  // namespace mailclient
