#pragma once
// One setting: a name with its value, and an optional parameter name and value.

#include <string>

struct Impostazione {
    std::string nome;
    std::string nomeParametro;
    std::string valore;
    std::string valoreParametro;
};
