#pragma once
// Leaving the app for a page (store, mail, social): the return must not count as a fresh focus.
#include <string>

namespace ExternalPage {
// False, and the app stays, when the address is empty or cannot be opened.
bool Open(const std::string& url);
}  // namespace ExternalPage
