// The elements of a contact's lists: an e-mail address and a phone number.
#pragma once

#include <string>

#include "common/server_object.h"
#include "vlcomp.h"

namespace vlcomp {

class CVLKEMailAddress final : public ServerObject<IVLKEMailAddress> {
 public:
  explicit CVLKEMailAddress(std::u16string address) : address_(std::move(address)) {}

  // 1 when the string was made; E_OUTOFMEMORY when it could not be.
  HRESULT get_Address(BSTR* value) override;
  HRESULT put_Address(BSTR) override { return S_OK; }

 protected:
  bool AnswersOwn(REFIID riid) const override { return riid == IID_IVLKEMailAddress; }
  const platform::com::DispatchTable& Table() const override;
  void* TableSelf() override { return this; }

 private:
  std::u16string address_;
};

// The label is kept but no member shows it.
class CVLKPhoneNumber final : public ServerObject<IVLKPhoneNumber> {
 public:
  CVLKPhoneNumber(std::u16string label, std::u16string number)
      : label_(std::move(label)), number_(std::move(number)) {}

  HRESULT get_Number(BSTR* value) override;
  // Replaces the stored number; nothing reaches the mail client.
  HRESULT put_Number(BSTR value) override;

  const std::u16string& label() const { return label_; }

 protected:
  bool AnswersOwn(REFIID riid) const override { return riid == IID_IVLKPhoneNumber; }
  const platform::com::DispatchTable& Table() const override;
  void* TableSelf() override { return this; }

 private:
  std::u16string label_;
  std::u16string number_;
};

}  // namespace vlcomp
