// The one place where screens are made: each screen class registers a maker under its
// class name ("TPageMenu"), and openers ask for a screen by that name with the
// application and a list of arguments. Screens are registered by explicit calls when the
// application starts; tests register fakes in their place.
//
// The arguments are the screen constructor's own, in order, followed by the fields the
// opener sets before the screen is shown, in the order the opener sets them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "base/DString.h"

class TLumtraApp;
class TLumtraScreen;

// A pointer to an object the screen does not own (an engine element, a text box, a
// request record), kept with its type so that the maker gets back what was given.
class TScreenObject {
 public:
  // Texts are DString arguments, never objects.
  template <class T, class = std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char>>>
  TScreenObject(T* object)  // NOLINT: pointers convert to arguments
      : address_(const_cast<void*>(static_cast<const void*>(object))), type_(&TypeOf<T>()) {}

  // The pointer when it was given as a T* (const or not); another type throws
  // std::bad_cast.
  template <class T>
  T* As() const {
    if (*type_ != TypeOf<T>()) throw std::bad_cast();
    return static_cast<T*>(address_);
  }
  const void* Address() const { return address_; }
  const std::type_info& Type() const { return *type_; }
  bool operator==(const TScreenObject& other) const {
    return address_ == other.address_ && *type_ == *other.type_;
  }

 private:
  // Engine classes may be known by name only: the pointer type is always complete.
  template <class T>
  static const std::type_info& TypeOf() {
    return typeid(std::remove_cv_t<T>*);
  }

  void* address_;
  const std::type_info* type_;
};

using TScreenArgument = std::variant<std::monostate, bool, int, DString, TScreenObject>;

bool operator==(const TScreenArgument& a, const TScreenArgument& b);
// "7", "true", "\"text\"", "TElementoGPS*(0x...)", "-" for none: for logs and test reports.
std::string DescribeArgument(const TScreenArgument& argument);

class TScreenArguments {
 public:
  TScreenArguments() = default;
  TScreenArguments(std::initializer_list<TScreenArgument> values) : values_(values) {}

  int Count() const { return static_cast<int>(values_.size()); }
  const TScreenArgument& operator[](int i) const { return values_.at(static_cast<size_t>(i)); }
  void Add(TScreenArgument value) { values_.push_back(std::move(value)); }

  // Typed reads; a missing argument or one of another kind throws.
  int Int(int i) const { return std::get<int>((*this)[i]); }
  bool Bool(int i) const { return std::get<bool>((*this)[i]); }
  const DString& Text(int i) const { return std::get<DString>((*this)[i]); }
  template <class T>
  T* Object(int i) const {
    return std::get<TScreenObject>((*this)[i]).template As<T>();
  }

  bool operator==(const TScreenArguments& other) const;
  bool operator!=(const TScreenArguments& other) const { return !(*this == other); }
  std::string Describe() const;

 private:
  std::vector<TScreenArgument> values_;
};

class TScreenFactory {
 public:
  // Makes a new, unshown screen owned by the caller.
  using Maker = std::function<TLumtraScreen*(TLumtraApp* application, const TScreenArguments& arguments)>;

  // A later registration of the same class replaces the earlier one.
  void Register(const char* className, Maker maker);
  bool IsRegistered(const char* className) const;
  // Null for a class nobody registered; the application logs it.
  TLumtraScreen* Create(TLumtraApp* application, const char* className,
                        const TScreenArguments& arguments) const;

 private:
  std::map<std::string, Maker> makers_;
};
