#pragma once
// Texts of the welding area that go through the translation table.

#include <string>

// The text of the program's language for a message key. Before the
// translation table exists (early start-up, tools) the key stands for itself,
// as it does for a key the table does not know.
std::string traduciChiave(const std::string& chiave);
