/*
 * Wraps Enchant's C interface in owning C++ objects. One broker lists the tags and opens
 * dictionaries, and each opened checker shares that broker, which is freed when the last holder
 * goes. Words are passed with their byte length, so they need no terminating zero.
 */
#include "spelling/enchant/EnchantDictionaries.h"

#include <algorithm>
#include <stdexcept>

#include <enchant.h>

namespace mirelda {

namespace {

// Enchant's own session list holds the ignored words; its personal list
// (enchant_dict_add) is the user's, shared with other programs.
class EnchantChecker : public SpellChecker {
 public:
  // Takes over `dict`, which must come from this same broker.
  EnchantChecker(std::shared_ptr<EnchantBroker> broker, EnchantDict* dict) : broker_(std::move(broker)), dict_(dict) {}
  // This body runs before the members are destroyed, so the broker is still alive when the
  // dictionary is handed back to it.
  ~EnchantChecker() override { enchant_broker_free_dict(broker_.get(), dict_); }
  EnchantChecker(const EnchantChecker&) = delete;
  EnchantChecker& operator=(const EnchantChecker&) = delete;

  // A word the dictionary cannot judge (an error) is not called wrong.
  bool IsCorrect(std::string_view word) override {
    // Enchant returns 0 for a known word, a positive number for an unknown one and a negative one
    // for an error.
    return enchant_dict_check(dict_, word.data(), static_cast<ssize_t>(word.size())) <= 0;
  }

  std::vector<std::string> Suggestions(std::string_view word) override {
    std::size_t count = 0;
    char** list = enchant_dict_suggest(dict_, word.data(), static_cast<ssize_t>(word.size()), &count);
    // A null list gives an empty range; otherwise the strings are copied before Enchant's list is
    // freed.
    std::vector<std::string> suggestions(list, list + (list ? count : 0));
    if (list) enchant_dict_free_string_list(dict_, list);
    return suggestions;
  }

  void AddToPersonalList(std::string_view word) override {
    enchant_dict_add(dict_, word.data(), static_cast<ssize_t>(word.size()));
  }

  void Ignore(std::string_view word) override {
    enchant_dict_add_to_session(dict_, word.data(), static_cast<ssize_t>(word.size()));
  }

 private:
  std::shared_ptr<EnchantBroker> broker_;
  EnchantDict* dict_;
};

// Enchant calls this for each dictionary, with `tags` being the vector that Installed() passed.
void AddTag(const char* tag, const char* /*providerName*/, const char* /*providerDescription*/,
            const char* /*providerFile*/, void* tags) {
  static_cast<std::vector<std::string>*>(tags)->emplace_back(tag);
}

}  // namespace

EnchantDictionaries::EnchantDictionaries() : broker_(enchant_broker_init(), &enchant_broker_free) {
  if (!broker_) throw std::runtime_error("The spelling dictionaries could not be opened.");
}

std::vector<std::string> EnchantDictionaries::Installed() const {
  std::vector<std::string> tags;
  enchant_broker_list_dicts(broker_.get(), &AddTag, &tags);
  std::sort(tags.begin(), tags.end());
  // unique drops only neighbouring duplicates, so the sort must come first.
  tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
  return tags;
}

std::unique_ptr<SpellChecker> EnchantDictionaries::Open(std::string_view tag) const {
  // The copy supplies the terminating zero that a string_view may lack.
  EnchantDict* dict = enchant_broker_request_dict(broker_.get(), std::string(tag).c_str());
  if (dict == nullptr) return nullptr;
  return std::make_unique<EnchantChecker>(broker_, dict);
}

}  // namespace mirelda
