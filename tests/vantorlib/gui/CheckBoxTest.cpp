/*
 * Check boxes are built on the fixture's manager and driven one frame at a time. What a frame did
 * is read back in four ways: the handled flags Drive returns, the listener's notes in m_Journal,
 * the sound indices in m_Sounds and the sprite frame from Look. The frames seen here are 1 at
 * rest, 2 checked, 3 hovered while unchecked and 4 disabled. Journal and sounds keep growing until
 * a test clears them, so an expectation covers everything since the last clear.
 */
#include <memory>

#include "ControlFixture.h"
#include "HandClock.h"
#include "core/NullSoundSystem.h"
#include "gui/CheckBox.h"
#include "gui/RadioButtonGroup.h"

namespace
{
	// Notes the sounds started; a sound counts as playing from its start until the test stops it.
	class CNotedSounds : public CNullSoundSystem
	{
	public:
		explicit CNotedSounds(std::vector<int>& started) : m_Started(started) {}
		void Play(std::int32_t index) override
		{
			m_Started.push_back(index);
			m_Playing.push_back(index);
		}
		bool IsPlaying(std::int32_t index) override { return std::find(m_Playing.begin(), m_Playing.end(), index) != m_Playing.end(); }
		// Ignores the index and ends every sound, which is why StopSounds can pass 0.
		void Stop(std::int32_t) override { m_Playing.clear(); }

	private:
		// Owned by the fixture, which must outlive this object or have it replaced first.
		std::vector<int>& m_Started;
		std::vector<int> m_Playing;
	};

	constexpr int CHECK_SOUND = 201;
	constexpr int UNCHECK_SOUND = 202;
	// The click sound of the probe button's sprite type.
	constexpr int SPRITE_CLICK_SOUND = 212;

	class CheckBoxes : public CControlFixture
	{
	protected:
		void SetUp() override
		{
			CControlFixture::SetUp();
			CSoundSystem::RegisterSoundName("probe_check", CHECK_SOUND);
			CSoundSystem::RegisterSoundName("probe_uncheck", UNCHECK_SOUND);
			CSoundSystem::RegisterSoundName("probe_click", SPRITE_CLICK_SOUND);
			SetSoundSystem(new CNotedSounds(m_Sounds));
			// The time is static and would otherwise carry over from the test before.
			CHandClock::Seconds() = 0.0;
		}

		void TearDown() override
		{
			// The boxes were built on the graphics and the manager, so they go before the base
			// fixture is torn down; as plain members they would last until the fixture's
			// destructor.
			m_Boxes.clear();
			// The noting system writes into m_Sounds, so it is replaced while that vector still
			// exists.
			SetSoundSystem(new CNullSoundSystem);
			CControlFixture::TearDown();
		}

		static SButtonDefinition Definition(SPoint position)
		{
			SButtonDefinition definition;
			definition.name = "probe_checkbox";
			definition.spriteType = "GFX_probe_button";
			definition.position = position;
			definition.clickSound = "probe_check";
			definition.upSound = "probe_uncheck";
			definition.tooltip = "tooltip_box";
			definition.tooltipText = "Tip";
			definition.delayedTooltipText = "More";
			return definition;
		}

		CCheckBox& Box(SPoint position = {50, 60}) { return Box(Definition(position)); }

		CCheckBox& Box(const SButtonDefinition& definition)
		{
			// The vector holds pointers, so a returned reference stays valid when later boxes make
			// it grow; it ends when m_Boxes is cleared.
			m_Boxes.push_back(std::make_unique<CCheckBox>(*m_Graphics, *m_Manager, definition, nullptr, SPoint{}, nullptr,
				std::make_unique<CHandClock>()));
			return *m_Boxes.back();
		}

		static void StopSounds() { GetSoundSystem()->Stop(0); }

		static int Look(const CCheckBox& box) { return box.GetSpriteObject()->GetFrame(); }

		std::vector<int> m_Sounds;
		std::vector<std::unique_ptr<CCheckBox>> m_Boxes;
	};

	const SControlFrame LEFT_PRESS{true, true, false, {CInputEvent{0, 0, 0, nullptr, PRESS, LEFT}}};
	const SControlFrame RIGHT_PRESS{true, false, true, {CInputEvent{0, 0, 0, nullptr, PRESS, RIGHT}}};
}

TEST_F(CheckBoxes, APressChecksAndASecondUnchecksWithTheirSounds)
{
	CCheckBox& box = Box();
	CJournalListener listener(m_Journal);
	box.Connect(&listener);
	EXPECT_EQ(Drive(box, LEFT_PRESS), std::vector<bool>{true});
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"press", "activate", "change"}));
	EXPECT_TRUE(box.IsChecked());
	EXPECT_EQ(Look(box), 2);
	// Only the journal is cleared; m_Sounds keeps the first press, so the final list shows 201 and
	// then 202.
	m_Journal.clear();
	StopSounds();
	EXPECT_EQ(Drive(box, LEFT_PRESS), std::vector<bool>{true});
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"deactivate", "change"}));
	EXPECT_FALSE(box.IsChecked());
	EXPECT_EQ(m_Sounds, (std::vector<int>{CHECK_SOUND, UNCHECK_SOUND}));
}

TEST_F(CheckBoxes, ARightPressTellsOfAReleaseAndChangesNothing)
{
	CCheckBox& box = Box();
	CJournalListener listener(m_Journal);
	box.Connect(&listener);
	EXPECT_EQ(Drive(box, RIGHT_PRESS), std::vector<bool>{true});
	EXPECT_EQ(m_Journal, std::vector<std::string>{"release"});
	EXPECT_FALSE(box.IsChecked());
}

TEST_F(CheckBoxes, ADisabledBoxShowsItsLookAndLeavesInputAlone)
{
	CCheckBox& box = Box();
	CJournalListener listener(m_Journal);
	box.Connect(&listener);
	box.Disable();
	// The look changes inside Disable, before any frame is driven; the second check shows that a
	// frame's update leaves it at 4.
	EXPECT_EQ(Look(box), 4);
	EXPECT_EQ(Drive(box, LEFT_PRESS), std::vector<bool>{false});
	EXPECT_TRUE(m_Journal.empty());
	EXPECT_EQ(Look(box), 4);
}

// Hovering starts at 0.0: nothing shows at 0.5, "Tip" shows at 1.0 and 2.0, "More" at 2.5, and
// leaving at 2.6 takes it away. The tooltip sits 30 right of and 10 below the box position, so
// (50, 60) gives (80, 70).
TEST_F(CheckBoxes, RestingOnAnUncheckedBoxShowsTheTooltipThenTheDelayedOne)
{
	CCheckBox& box = Box({50, 60});
	struct
	{
		double seconds;
		bool hovered;
		const char* text;
	} steps[] = {{0.0, true, nullptr}, {0.5, true, nullptr}, {1.0, true, "Tip"}, {2.0, true, "Tip"}, {2.5, true, "More"}, {2.6, false, nullptr}};
	for (const auto& step : steps)
	{
		CHandClock::Seconds() = step.seconds;
		Drive(box, SControlFrame{step.hovered});
		const CTooltipInfo* tooltip = box.GetTooltip();
		ASSERT_EQ(tooltip != nullptr, step.text != nullptr) << step.seconds;
		if (tooltip == nullptr)
			continue;
		EXPECT_EQ(tooltip->text, step.text);
		EXPECT_EQ(tooltip->x, 80);
		EXPECT_EQ(tooltip->y, 70);
		EXPECT_EQ(Look(box), 3);
	}
	EXPECT_EQ(Look(box), 1);
	// A checked box keeps frame 2 under the pointer instead of 3 and has no tooltip in this frame.
	box.CheckQuiet();
	CHandClock::Seconds() = 1.0;
	Drive(box, SControlFrame{true});
	EXPECT_EQ(Look(box), 2);
	EXPECT_EQ(box.GetTooltip(), nullptr);
}

TEST_F(CheckBoxes, AClickInARadioGroupLeavesOnlyThatMemberChecked)
{
	CRadioButtonGroup group(*m_Manager);
	CCheckBox& a = Box();
	CCheckBox& b = Box();
	CCheckBox& c = Box();
	group.AddButton("A", &a);
	group.AddButton("B", &b);
	group.AddButton("C", &c);
	group.Select("a");
	std::vector<std::string> aJournal;
	CJournalListener aListener(aJournal);
	a.Connect(&aListener);
	CJournalListener bListener(m_Journal);
	b.Connect(&bListener);
	// Select ran before the listeners were connected, so it left no notes; clearing here drops any
	// sound it started as well.
	m_Sounds.clear();
	EXPECT_EQ(Drive(b, LEFT_PRESS), std::vector<bool>{true});
	EXPECT_FALSE(a.IsChecked());
	EXPECT_TRUE(b.IsChecked());
	EXPECT_FALSE(c.IsChecked());
	EXPECT_EQ(group.GetSelected(), &b);
	EXPECT_TRUE(aJournal.empty());
	// One click brings activate and change twice, before and after press, yet starts the check
	// sound once. The member that loses the selection tells its listener nothing.
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"activate", "change", "press", "activate", "change"}));
	EXPECT_EQ(m_Sounds, std::vector<int>{CHECK_SOUND});
	m_Journal.clear();
	// Pressing the selected member again is handled but does not uncheck it, unlike a box outside
	// a group.
	EXPECT_EQ(Drive(b, LEFT_PRESS), std::vector<bool>{true});
	EXPECT_TRUE(b.IsChecked());
	EXPECT_TRUE(m_Journal.empty());
}

TEST_F(CheckBoxes, ADisabledRadioMemberKeepsItsState)
{
	CRadioButtonGroup group(*m_Manager);
	CCheckBox& a = Box();
	CCheckBox& b = Box();
	group.AddButton("A", &a);
	group.AddButton("B", &b);
	group.Select("A");
	a.Disable();
	// A disabled box refuses even the quiet uncheck, so the click on b leaves two members of the
	// group checked.
	a.UncheckQuiet();
	EXPECT_TRUE(a.IsChecked());
	Drive(b, LEFT_PRESS);
	EXPECT_TRUE(a.IsChecked());
	EXPECT_TRUE(b.IsChecked());
}

TEST_F(CheckBoxes, AGroupAndItsMembersLetGoOfEachOtherWhicheverGoesFirst)
{
	CCheckBox& a = Box();
	{
		CRadioButtonGroup group(*m_Manager);
		group.AddButton("A", &a);
		EXPECT_TRUE(a.IsRadioMember());
	}
	EXPECT_FALSE(a.IsRadioMember());
	Drive(a, LEFT_PRESS);
	EXPECT_TRUE(a.IsChecked());
	// The second press unchecks the box, which shows that it no longer follows the radio rule.
	Drive(a, LEFT_PRESS);
	EXPECT_FALSE(a.IsChecked());

	CRadioButtonGroup group(*m_Manager);
	group.AddButton("A", &a);
	Drive(a, LEFT_PRESS);
	// Destroys the selected member while the group lives on; the reference a must not be used
	// after this.
	m_Boxes.clear();
	EXPECT_EQ(group.GetCheckBox("A"), nullptr);
	EXPECT_EQ(group.GetSelected(), nullptr);
}

TEST_F(CheckBoxes, WithoutSoundsOfItsOwnABoxClicksWithItsSpriteOrTheManager)
{
	struct
	{
		const char* sprite;
		int sound;
	} cases[] = {{"GFX_probe_button", SPRITE_CLICK_SOUND}, {"GFX_probe_mark", CHECK_SOUND}};
	// The manager's name serves as a sound name: the mark sprite type has no click sound, so its
	// box falls through to "probe_check", index 201, while the button sprite type supplies 212.
	m_Manager->SetName("probe_check");
	for (const auto& c : cases)
	{
		SButtonDefinition definition = Definition({50, 60});
		definition.clickSound.clear();
		definition.upSound.clear();
		definition.spriteType = c.sprite;
		CCheckBox& box = Box(definition);
		m_Sounds.clear();
		Drive(box, LEFT_PRESS);
		// Both presses use the same index here, so it must stop counting as playing before the
		// second one.
		StopSounds();
		Drive(box, LEFT_PRESS);
		EXPECT_EQ(m_Sounds, (std::vector<int>{c.sound, c.sound})) << c.sprite;
	}
}
