#pragma once
// What the three calculation papers share: the paper laid out afresh each
// time it comes to the front, the cursor's four arrows, the keys typed on
// it, and going back to the drill: with the answer ("答えをコピー") or, once
// the pupil has said yes to the leave question, without. A paper model is
// ScreenModelOf<its view, PaperModel>: PaperModelOf.

#include <optional>

#include "core/screen_kit/navigation.h"
#include "core/screen_kit/screen_model.h"

namespace tolvan {

inline constexpr const char* kLeavePaperQuestion = "この画面の内容は消えてしまいます。いいですか？";

class PaperModel : public ScreenModel {
public:
    using ScreenModel::ScreenModel;

    // The paper came to the front: the current question is laid out afresh
    // and everything written before is gone.
    virtual void activate() = 0;

    // The cursor's arrows: cmdUp, cmdDown, cmdForward (one to the left) and
    // cmdBack (one to the right).
    virtual void pressUp() = 0;
    virtual void pressDown() = 0;
    virtual void pressForward() = 0;
    virtual void pressBack() = 0;

    // A character typed on the paper; true when it is one of the paper's
    // keys (taken even where it writes nothing now), false for any other,
    // which the focused control may have.
    virtual bool typeCharacter(char c) = 0;

    // "元の画面に戻る": back to the drill without an answer, if the pupil
    // says yes to the leave question.
    void pressCancel() {
        if (ask(kLeavePaperQuestion)) handBack(std::nullopt);
    }

protected:
    // Back to the drill, with the answer or without.
    void handBack(const std::optional<PaperAnswer>& answer) {
        clearSheet();
        changed();
        services_.navigator.returnFromPaper(answer);
    }
    // Empties what the paper keeps written while it is away.
    virtual void clearSheet() {}
};

// A paper's model: PaperModel with the paper's own view struct.
template <class View>
using PaperModelOf = ScreenModelOf<View, PaperModel>;

}  // namespace tolvan
