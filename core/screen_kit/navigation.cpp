#include "core/screen_kit/navigation.h"

namespace tolvan {

bool IsPaper(Screen screen) {
    return screen == Screen::ColumnPaper || screen == Screen::LongDivisionPaper || screen == Screen::FractionPaper;
}

}  // namespace tolvan
