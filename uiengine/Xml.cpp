#include "uiengine/Xml.h"

#include "uiengine/Pending.h"

TPDAUIEngineXml::TPDAUIEngineXml() : attributes(10, 10), children(10, 10, true), parent(nullptr) {}

TPDAUIEngineXml::~TPDAUIEngineXml() = default;

bool TPDAUIEngineXml::Parse(char*) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineXml::ParseElement(char*, int*, int, int) {
  UIENGINE_PENDING();
}

DString TPDAUIEngineXml::GetAttribute(const char*, const char*) {
  UIENGINE_PENDING();
}

int TPDAUIEngineXml::GetAttributeInt(const char*, int, float) {
  UIENGINE_PENDING();
}

float TPDAUIEngineXml::GetAttributeFloat(const char*, float) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineXml::GetAttributeBool(const char*, bool) {
  UIENGINE_PENDING();
}

void TPDAUIEngineXml::SetAttribute(const char*, const char*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineXml::GetAttributeNames(Vector<DString>&) {
  UIENGINE_PENDING();
}

TPDAUIEngineXml* TPDAUIEngineXml::FindChild(const char*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineXml::FindChildren(const char*, VectorP<TPDAUIEngineXml>&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineXml::FindAllChildren(const char*, VectorP<TPDAUIEngineXml>&) {
  UIENGINE_PENDING();
}

DString TPDAUIEngineXml::GetChildAttribute(const char*, const char*, const char*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineXml::MergeFrom(TPDAUIEngineXml*) {
  UIENGINE_PENDING();
}

DString TPDAUIEngineXml::ToText(int) {
  UIENGINE_PENDING();
}
