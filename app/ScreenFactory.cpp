/*
 * Compares, describes and stores screen arguments, and turns a class name into a new screen.
 * Register keeps a maker under its name, and Create looks that name up and runs the maker with the
 * application and the argument list. A maker must therefore be registered before its screen is
 * asked for. Lists are compared and described one argument at a time, through the two free
 * functions.
 */
#include "app/ScreenFactory.h"

#include <sstream>

#include "app/Screen.h"

bool operator==(const TScreenArgument& a, const TScreenArgument& b) {
  // Kinds must match first: int 1 and bool true differ, and the std::get calls below would throw
  // on a mismatch.
  if (a.index() != b.index()) return false;
  if (const auto* text = std::get_if<DString>(&a)) return text->Strcmp(std::get<DString>(b).c_str()) == 0;
  if (const auto* object = std::get_if<TScreenObject>(&a)) return *object == std::get<TScreenObject>(b);
  if (const auto* number = std::get_if<int>(&a)) return *number == std::get<int>(b);
  if (const auto* flag = std::get_if<bool>(&a)) return *flag == std::get<bool>(b);
  return true;
}

std::string DescribeArgument(const TScreenArgument& argument) {
  std::ostringstream out;
  if (const auto* text = std::get_if<DString>(&argument)) {
    out << '"' << text->c_str() << '"';
  } else if (const auto* object = std::get_if<TScreenObject>(&argument)) {
    out << object->Type().name() << "*(" << object->Address() << ")";
  } else if (const auto* number = std::get_if<int>(&argument)) {
    out << *number;
  } else if (const auto* flag = std::get_if<bool>(&argument)) {
    out << (*flag ? "true" : "false");
  } else {
    out << "-";
  }
  return out.str();
}

bool TScreenArguments::operator==(const TScreenArguments& other) const {
  if (values_.size() != other.values_.size()) return false;
  for (size_t i = 0; i < values_.size(); i++)
    if (!(values_[i] == other.values_[i])) return false;
  return true;
}

std::string TScreenArguments::Describe() const {
  std::string text = "(";
  for (size_t i = 0; i < values_.size(); i++) text += (i ? ", " : "") + DescribeArgument(values_[i]);
  return text + ")";
}

void TScreenFactory::Register(const char* className, Maker maker) {
  makers_[className] = std::move(maker);
}

bool TScreenFactory::IsRegistered(const char* className) const {
  return makers_.count(className) != 0;
}

TLumtraScreen* TScreenFactory::Create(TLumtraApp* application, const char* className,
                                      const TScreenArguments& arguments) const {
  // Unlike operator[], find works on a const map and adds no empty maker for an unknown name.
  auto maker = makers_.find(className);
  return maker == makers_.end() ? nullptr : maker->second(application, arguments);
}
