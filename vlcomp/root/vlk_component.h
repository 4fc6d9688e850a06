// The root object: each of its getters makes a new, empty folder collection.
#pragma once

#include "common/server_object.h"
#include "vlcomp.h"

namespace vlcomp {

class CServerApp;

class VLKComponent final : public ServerObject<IVLKComponent> {
 public:
  explicit VLKComponent(CServerApp* app) : app_(app) {}

  // The profile members accept anything and change nothing: the collections always read
  // the mail client's default profile.
  HRESULT SelectProfile(BSTR, BSTR, BSTR) override { return S_OK; }
  HRESULT SetProfileDB(BSTR) override { return S_OK; }
  // A new collection's IDispatch with the caller's reference; E_OUTOFMEMORY (and null) when
  // it could not be made.
  HRESULT get_Appointments(IDispatch** value) override;
  HRESULT get_Contacts(IDispatch** value) override;
  HRESULT get_Notes(IDispatch** value) override;
  HRESULT get_Messages(IDispatch** value) override;
  HRESULT get_Task(IDispatch** value) override;

  CServerApp* app() const { return app_; }

 protected:
  bool AnswersOwn(REFIID riid) const override { return riid == IID_IVLKComponent; }
  const platform::com::DispatchTable& Table() const override;
  void* TableSelf() override { return this; }

 private:
  CServerApp* app_;
};

}  // namespace vlcomp
