#pragma once
#include <functional>
#include <stdexcept>
#include <string>

// Root of every class of the toolkit layer; gives a virtual destructor and a class test.
class TObject {
public:
  virtual ~TObject() = default;
  template <class T> bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }
};

// An event that carries only its sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Errors of the toolkit layer; their text goes to the application's error report.
class Exception : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
