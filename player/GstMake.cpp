/*
 * Wraps GStreamer's C constructors so that a failure becomes an exception and a success an owned
 * result.
 */
#include "player/GstMake.h"

#include "common/Error.h"

namespace mirelda {

using gsthandles::ElementPtr;
using gsthandles::ErrorPtr;
using gsthandles::StringPtr;

std::string ErrorText(const GError* error) {
  return error && error->message && *error->message ? error->message : kUnknownGstError;
}

std::string FileUri(const std::string& path) {
  GError* raw = nullptr;
  StringPtr uri(gst_filename_to_uri(path.c_str(), &raw));
  ErrorPtr error(raw);
  if (!uri) throw Error(ErrorText(error.get()));
  return uri.get();
}

ElementPtr MakeElement(const char* factory) {
  GstElement* made = gst_element_factory_make(factory, nullptr);
  if (!made) throw Error(std::string("GStreamer's ") + factory + " element is not installed");
  // A new element's reference is floating; sinking it makes it ours, so ElementPtr's unref
  // balances it even after a bin has taken its own.
  return ElementPtr(GST_ELEMENT(gst_object_ref_sink(made)));
}

ElementPtr ParseBin(const char* description) {
  GError* raw = nullptr;
  GstElement* made = gst_parse_bin_from_description(description, TRUE, &raw);
  ErrorPtr error(raw);
  ElementPtr bin(made ? GST_ELEMENT(gst_object_ref_sink(made)) : nullptr);
  // The parser can return a bin and still set an error; that counts as failure, and ElementPtr
  // drops the bin.
  if (error || !bin) throw Error(ErrorText(error.get()));
  return bin;
}

}  // namespace mirelda
