#pragma once
// Key codes as key handlers receive them: the Windows virtual-key codes,
// so handlers compare with the values the program has always used.
// Letters and digits are their upper-case ASCII codes ('V' is 86).

namespace ui::tasto {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Invio = 13;
constexpr int Esc = 27;
constexpr int Spazio = 32;
constexpr int PaginaSu = 33;
constexpr int PaginaGiu = 34;
constexpr int Fine = 35;
constexpr int Inizio = 36;
constexpr int Sinistra = 37;
constexpr int Su = 38;
constexpr int Destra = 39;
constexpr int Giu = 40;
constexpr int Ins = 45;
constexpr int Canc = 46;
constexpr int F1 = 112;  // F1..F12 follow on

}  // namespace ui::tasto
