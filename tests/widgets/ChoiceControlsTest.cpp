/*
 * Checks the check box, the radio buttons and their group. Before each test the fixture writes the
 * control pictures into a temporary environment, and imageName reads which picture a button shows
 * in its normal state. The check-box test counts action runs across taps. The radio tests record
 * each delegate report as a checked flag and a tag, which tells the changes made by taps apart
 * from those made by the group's own calls.
 */
#include <gtest/gtest.h>

#include "WidgetTestImages.h"
#include "platform/graphics/Image.h"
#include "support/TempEnvironment.h"
#include "widgets/BECheckBox.h"
#include "widgets/RadioButton.h"
#include "widgets/RadioButtonGroup.h"

namespace norvi {
namespace {

class ChoiceControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These are the four pictures the controls load by name, written at 12 by 12 so imageName
        // can read their names back.
        writeResourceImages(
            {"com_btn_check.png", "com_btn_checked.png", "RadioButton_check.png", "RadioButton_Not_check.png"}, 12, 12);
    }
    static std::string imageName(const Button& b) {
        auto img = b.imageForState(ControlState::Normal);
        // An empty name stands for no image set.
        return img ? img->name() : "";
    }
    TempEnvironment env;
};

class RadioRecorder : public RadioButtonDelegate {
public:
    std::vector<std::pair<bool, std::int64_t>> reports;
    void radioButtonChange(RadioButton&, bool sel, std::int64_t tag) override { reports.emplace_back(sel, tag); }
};

TEST_F(ChoiceControlsTest, CheckBoxFlipsAndRunsItsActionOnEachTap) {
    auto box = std::make_shared<BECheckBox>(Rect(10, 7, 150, 30));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(imageName(*box), "com_btn_check.png");
    EXPECT_EQ(box->contentHorizontalAlignment(), Control::HorizontalAlignment::Left);
    int runs = 0;
    box->setTarget([&] { ++runs; });
    // Two taps flip the box back to unchecked and run the action once each.
    box->tap();
    box->tap();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(imageName(*box), "com_btn_check.png");
    box->checkedOK();  // registering again must not make one tap count twice
    box->tap();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(runs, 3);
    box->setTarget({});
    box->tap();  // without an action only the state changes
    EXPECT_FALSE(box->isChecked());
    // On the check box, unlike the radio button below, setIsChecked also swaps the picture.
    box->setIsChecked(true);
    EXPECT_EQ(imageName(*box), "com_btn_checked.png");
}

TEST_F(ChoiceControlsTest, RadioGroupKeepsOneChecked) {
    auto recorder = std::make_shared<RadioRecorder>();
    std::vector<std::shared_ptr<RadioButton>> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(std::make_shared<RadioButton>(Rect(0, 40.0 * i, 100, 30), i == 0));
        buttons.back()->setTag(i);
        buttons.back()->setDelegate(recorder);
    }
    auto group = RadioButtonGroup::initWithArray(buttons);
    // Each button keeps a reference to the group it was added to.
    EXPECT_EQ(buttons[1]->rbg(), group);
    // Tag 0 checked reads the same as nothing checked.
    EXPECT_EQ(group->checkedRadioTag(), 0);
    // Tapping button 2 unchecks button 0, which started checked.
    buttons[2]->tap();
    EXPECT_FALSE(buttons[0]->isChecked());
    EXPECT_TRUE(buttons[2]->isChecked());
    EXPECT_EQ(group->checkedRadio(), buttons[2]);
    EXPECT_EQ(group->checkedRadioTag(), 2);
    // Tapping the checked one keeps it checked and reports again.
    buttons[2]->tap();
    EXPECT_TRUE(buttons[2]->isChecked());
    EXPECT_EQ(recorder->reports, (std::vector<std::pair<bool, std::int64_t>>{{true, 2}, {true, 2}}));
    // A check made by the group itself moves the mark without a delegate report, so the count
    // stays at the two tap reports.
    group->checkThisRadio(*buttons[1]);
    EXPECT_EQ(group->checkedRadioTag(), 1);
    EXPECT_EQ(recorder->reports.size(), 2u);
    buttons[1]->unCheck();
    // Once the only checked button is unchecked, the group finds none and reads tag 0.
    EXPECT_EQ(group->checkedRadio(), nullptr);
    EXPECT_EQ(group->checkedRadioTag(), 0);
}

TEST_F(ChoiceControlsTest, ClearedGroupUnchecksNothingAndStateSetterKeepsImage) {
    auto a = std::make_shared<RadioButton>(Rect(), true);
    auto b = std::make_shared<RadioButton>(Rect());
    auto group = std::make_shared<RadioButtonGroup>();
    group->addRadioButtons(a);
    group->addRadioButtons(b);
    // After clearAll the group no longer links a and b, so tapping b leaves a checked as well.
    group->clearAll();
    b->tap();
    EXPECT_TRUE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    auto c = std::make_shared<RadioButton>(Rect());
    // On a radio button setIsChecked changes only the state; the picture changes with check().
    c->setIsChecked(true);
    EXPECT_EQ(imageName(*c), "RadioButton_Not_check.png");
    c->check();
    EXPECT_EQ(imageName(*c), "RadioButton_check.png");
}

}  // namespace
}  // namespace norvi
