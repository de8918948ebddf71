// A name card of fixed text fields between arrows.
#include "frame/program.hpp"
#include "frame/statement.hpp"
#include "frame/text.hpp"

namespace {

constexpr console::Source namecard{"namecard"};

constexpr console::Text<8> nom{"Vorel"};  // filled with blanks to its 8 bytes
constexpr console::Text<8> prenom{"Kistomar"};

}  // namespace

extern "C" void MAIN__() {
    console::Write{namecard.at_line(8)} << "-->" << nom << "<--";
    console::Write{namecard.at_line(9)} << "-->" << prenom << "<--";
    console::Write{namecard.at_line(10)} << "-->Casablanca<--";
}
