#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spelling/SpellChecker.h"

struct str_enchant_broker;

namespace mirelda {

// The dictionaries the desktop's spelling layer (Enchant) finds: Hunspell's
// and any other of its backends', and the user's personal word list, all
// where Enchant keeps them (ENCHANT_CONFIG_DIR, else the XDG folders).
class EnchantDictionaries {
 public:
  EnchantDictionaries();

  // Language tags ("en_US", "de_DE"), sorted, each once.
  std::vector<std::string> Installed() const;
  // The dictionary of `tag` with the user's words; null when it cannot be
  // loaded. It may outlive this object.
  std::unique_ptr<SpellChecker> Open(std::string_view tag) const;

 private:
  std::shared_ptr<str_enchant_broker> broker_;
};

}  // namespace mirelda
