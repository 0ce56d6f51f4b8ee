/*
 * Plays scripts of input frames to GUI controls and compares what they tell their listener with
 * the calls expected. A script is a row of frames saying whether the pointer is over the control,
 * which buttons are down and which events arrive. Run plays them and gives one handled answer for
 * each event, while the listener writes its calls into the shared journal. The journal is
 * therefore emptied once a control is set up and before its script runs. The first tests use a
 * bare control that exposes its state, the later ones a real button with its sprite.
 */
#include "ControlFixture.h"
#include "gui/Button.h"

namespace
{
	// The control base with a look that is its state.
	class CStateProbeControl : public CGuiControl
	{
	public:
		explicit CStateProbeControl(CGuiManager& manager) : CGuiControl(nullptr, &manager) {}
		void Show() override { SetVisible(true); }
		void Hide() override { SetVisible(false); }
		int m_Look = -1;

	protected:
		// Copies the state when the control refreshes itself, so a look equal to the final state
		// shows that the refresh followed the last change.
		void RefreshAppearance(CMouse*) override { m_Look = GetButtonState(); }
	};

	struct SEventScript
	{
		const char* name;
		std::vector<SControlFrame> frames;
		std::vector<std::string> calls;
		// One answer for each event, not for each frame: a script of four frames with two events
		// has two.
		std::vector<bool> handled;
		int state;
	};

	// A frame without events, in which the pointer is over the control or away from it.
	SControlFrame Idle(bool hovered = true)
	{
		return SControlFrame{hovered};
	}

	// The button flags describe the buttons once the event has happened: left is true with a press
	// and false with its release.
	SControlFrame With(CInputEvent event, bool hovered, bool left, bool right = false)
	{
		return SControlFrame{hovered, left, right, {event}};
	}

	CInputEvent M(int action, int button)
	{
		CInputEvent event;
		event.m_action = action;
		event.m_button = button;
		return event;
	}

	// The same key name the tests give to SetShortcut, so this event is the control's shortcut.
	CInputEvent EnterKey()
	{
		CInputEvent event;
		event.InitKey(KeyPressFromName("ENTER"));
		return event;
	}

	// Adds nothing to the fixture but a name under which these tests are grouped.
	class ControlScripts : public CControlFixture
	{
	};
}

TEST_F(ControlScripts, TheControlBaseTurnsInputIntoClicksPressesAndStates)
{
	// A press is told once for the event and again for each frame the button is held over the
	// control: one held frame gives two, and three held frames give 1 + 3 = 4. Held frames away
	// from the control tell nothing, and a release there is neither handled nor a click.
	const std::vector<SEventScript> scripts = {
		{"press and release over it", {With(M(PRESS, LEFT), true, true), With(M(RELEASE, LEFT), true, false)},
			{"press", "press", "activate", "click", "release"}, {true, true}, CGuiControl::STATE_HOVER},
		{"press, move off, release", {With(M(PRESS, LEFT), true, true), Idle(false), SControlFrame{false, true}, With(M(RELEASE, LEFT), false, false)},
			{"press", "press"}, {true, false}, CGuiControl::STATE_NORMAL},
		{"release without press", {With(M(RELEASE, LEFT), true, false)}, {}, {true}, CGuiControl::STATE_HOVER},
		{"double click", {With(M(DOUBLE, LEFT), true, false)}, {"dblnoargs", "dbl"}, {true}, CGuiControl::STATE_HOVER},
		{"right press released elsewhere", {With(M(PRESS, RIGHT), true, false, true), With(M(RELEASE, RIGHT), false, false)}, {}, {true, false},
			CGuiControl::STATE_NORMAL},
		{"right click", {With(M(PRESS, RIGHT), true, false, true), With(M(RELEASE, RIGHT), true, false)}, {"right"}, {true, true},
			CGuiControl::STATE_HOVER},
		{"held over frames", {With(M(PRESS, LEFT), true, true), SControlFrame{true, true}, SControlFrame{true, true}},
			{"press", "press", "press", "press"}, {true}, CGuiControl::STATE_PRESSED},
		{"wheel", {With(M(PRESS, WHEEL), true, false)}, {}, {false}, CGuiControl::STATE_HOVER},
		{"middle press", {With(M(PRESS, MIDDLE), true, false)}, {}, {false}, CGuiControl::STATE_HOVER},
		{"shortcut with the pointer elsewhere", {With(EnterKey(), false, false)}, {"activate", "click"}, {true}, CGuiControl::STATE_NORMAL},
	};
	for (const SEventScript& script : scripts)
	{
		CStateProbeControl control(*m_Manager);
		CJournalListener listener(m_Journal);
		control.Connect(&listener);
		control.SetShortcut("ENTER");
		control.Show();
		// Drops whatever connecting and showing the control may have written, so the script's own
		// calls are compared.
		m_Journal.clear();
		EXPECT_EQ(Run(control, script.frames), script.handled) << script.name;
		EXPECT_EQ(m_Journal, script.calls) << script.name;
		EXPECT_EQ(control.GetButtonState(), script.state) << script.name;
		EXPECT_EQ(control.m_Look, script.state) << script.name;
		// A right press must not be remembered after the script, even when the button was let go
		// elsewhere.
		EXPECT_FALSE(control.IsRightPressed()) << script.name;
	}
}

TEST_F(ControlScripts, ADisabledOrUnclickableControlTellsNobody)
{
	struct
	{
		const char* name;
		bool disabled;
		bool swallow;
		bool clickable;
		bool shortcutsOn;
		// The first answer is for the press, the second for the Enter key.
		std::vector<bool> handled;
		std::vector<std::string> calls;
	} cases[] = {
		{"disabled", true, false, true, true, {false, false}, {}},
		{"disabled, swallowing", true, true, true, true, {true, true}, {}},
		{"not clickable", false, false, false, true, {false, false}, {}},
		{"shortcuts off", false, false, true, false, {true, false}, {"press", "press"}},
	};
	for (const auto& c : cases)
	{
		CStateProbeControl control(*m_Manager);
		CJournalListener listener(m_Journal);
		control.Connect(&listener);
		control.SetShortcut("ENTER");
		control.Show();
		if (c.disabled)
			control.Disable();
		control.SetSwallowWhenDisabled(c.swallow);
		// The tag decides whether this control can be clicked: with 0 it leaves both events
		// unhandled.
		control.SetTag(c.clickable ? 1 : 0);
		m_Manager->SetKeyboardShortcuts(c.shortcutsOn);
		m_Journal.clear();
		// Both events arrive in one frame. With shortcuts off the press still counts, told twice
		// as before, and the key is left unhandled. Swallowing makes a disabled control answer
		// true to both while still telling nobody.
		EXPECT_EQ(Run(control, {SControlFrame{true, true, false, {M(PRESS, LEFT), EnterKey()}}}), c.handled) << c.name;
		EXPECT_EQ(m_Journal, c.calls) << c.name;
		EXPECT_EQ(control.IsDisabled(), c.disabled) << c.name;
		// The manager is shared by the cases, so the setting is put back for the next one.
		m_Manager->SetKeyboardShortcuts(true);
	}
}

TEST_F(ControlScripts, TheButtonReportsPressesDragsAndReleasesWithItsLooks)
{
	// A button tells its listener differently from the control base: one press for the event, none
	// for held frames, and the release even when it happens elsewhere. A release without a press
	// gives both calls. While dragged it tells activate when the pointer has moved, so held frames
	// at x 110, 110 and 120 give two calls, the repeated position giving none.
	const std::vector<SEventScript> scripts = {
		{"stationary click", {Idle(), With(M(PRESS, LEFT), true, true), With(M(RELEASE, LEFT), true, false)}, {"press", "release"}, {true, true},
			CGuiControl::STATE_NORMAL},
		{"press, move off, release", {Idle(), With(M(PRESS, LEFT), true, true), With(EnterKey(), false, true), With(M(RELEASE, LEFT), false, false)},
			{"press", "release"}, {true, true, true}, CGuiControl::STATE_NORMAL},
		{"release without press", {Idle(), With(M(RELEASE, LEFT), true, false)}, {"press", "release"}, {true}, CGuiControl::STATE_NORMAL},
		{"double click", {Idle(), With(M(DOUBLE, LEFT), true, false)}, {"dblnoargs", "dbl"}, {true}, CGuiControl::STATE_NORMAL},
		{"right press released elsewhere", {Idle(), With(M(PRESS, RIGHT), true, false, true), With(M(RELEASE, RIGHT), false, false)}, {},
			{true, false}, CGuiControl::STATE_NORMAL},
		{"right release without press", {Idle(), With(M(RELEASE, RIGHT), true, false)}, {}, {false}, CGuiControl::STATE_NORMAL},
		{"right click", {Idle(), With(M(PRESS, RIGHT), true, false, true), With(M(RELEASE, RIGHT), true, false)}, {"right"}, {true, true},
			CGuiControl::STATE_NORMAL},
		{"dragged over frames",
			{Idle(), With(M(PRESS, LEFT), true, true), SControlFrame{true, true, false, {}, {110, 100}}, SControlFrame{true, true, false, {}, {110, 100}},
				SControlFrame{true, true, false, {}, {120, 100}}},
			{"press", "activate", "activate"}, {true}, CButton::STATE_HELD},
		{"wheel", {Idle(), With(M(PRESS, WHEEL), true, false)}, {}, {true}, CGuiControl::STATE_NORMAL},
		{"middle press", {Idle(), With(M(PRESS, MIDDLE), true, false)}, {}, {true}, CGuiControl::STATE_NORMAL},
		{"shortcut", {Idle(), With(EnterKey(), false, false)}, {}, {false}, CGuiControl::STATE_NORMAL},
	};
	for (const SEventScript& script : scripts)
	{
		CButton button(nullptr, nullptr, *m_Graphics, *m_Manager, "GFX_probe_button", "", SPoint{10, 20});
		CJournalListener listener(m_Journal);
		button.Connect(&listener);
		m_Journal.clear();
		EXPECT_EQ(Run(button, script.frames), script.handled) << script.name;
		EXPECT_EQ(m_Journal, script.calls) << script.name;
		EXPECT_EQ(button.GetButtonState(), script.state) << script.name;
		// The sprite's frame 2 is the held look, and the other scripts all end in the normal state
		// with frame 1.
		const int look = script.state == CButton::STATE_HELD ? 2 : 1;
		EXPECT_EQ(button.GetSpriteObject()->GetFrame(), look) << script.name;
		EXPECT_FALSE(button.IsRightPressed()) << script.name;
	}
}

TEST_F(ControlScripts, ADisabledButtonShowsItsLookAndSwallowsPressesOverIt)
{
	CButton button(nullptr, nullptr, *m_Graphics, *m_Manager, "GFX_probe_button", "", SPoint{10, 20});
	CJournalListener listener(m_Journal);
	button.Connect(&listener);
	button.Disable();
	EXPECT_EQ(button.GetSpriteObject()->GetFrame(), 4);
	// Both events count as handled although nobody is told. No SetSwallowWhenDisabled is needed
	// here, unlike for the control base.
	EXPECT_EQ(Run(button, {With(M(PRESS, LEFT), true, true), With(M(RELEASE, LEFT), true, false)}), (std::vector<bool>{true, true}));
	EXPECT_TRUE(m_Journal.empty());
	EXPECT_EQ(button.GetSpriteObject()->GetFrame(), 4);
	button.Enable();
	// The normal look is checked after one idle frame has been played to the enabled button.
	Drive(button, Idle());
	EXPECT_EQ(button.GetSpriteObject()->GetFrame(), 1);
}

TEST_F(ControlScripts, AButtonWithATooltipTypeKeepsAHiddenTooltipBesideIt)
{
	struct
	{
		const char* tooltipType;
		bool has;
	} cases[] = {{"", false}, {"NOTOOLTIP", false}, {"tooltip_box", true}};
	// An empty type and NOTOOLTIP both mean no tooltip, yet the tooltip position is the same in
	// all the cases: 30 to the right of the button's (10, 20) and 10 below it.
	for (const auto& c : cases)
	{
		CButton button(nullptr, nullptr, *m_Graphics, *m_Manager, "GFX_probe_button", c.tooltipType, SPoint{10, 20});
		EXPECT_EQ(button.HasTooltip(), c.has) << c.tooltipType;
		EXPECT_EQ(button.GetTooltip().x, 40);
		EXPECT_EQ(button.GetTooltip().y, 30);
	}
}

TEST_F(ControlScripts, AMissingSpriteTypeIsLoggedOnceAndTheButtonWorksWithoutIt)
{
	// Two buttons ask for the same missing type; the second is what shows that the message is not
	// repeated.
	for (int i = 0; i < 2; ++i)
	{
		CButton button(nullptr, nullptr, *m_Graphics, *m_Manager, "GFX_nowhere", "", SPoint{10, 20});
		CJournalListener listener(m_Journal);
		button.Connect(&listener);
		Run(button, {Idle(), With(M(PRESS, LEFT), true, true), With(M(RELEASE, LEFT), true, false)});
		// A button can be without a sprite, so code that asks for one has to allow for null.
		EXPECT_EQ(button.GetSpriteObject(), nullptr);
	}
	// The journal is not emptied between the rounds, so it holds the calls of both buttons.
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"press", "release", "press", "release"}));
	size_t lines = 0;
	for (const std::string& line : m_Log.On(LOG_VANTOR_ERROR))
		lines += line.find("GFX_nowhere") != std::string::npos ? 1 : 0;
	EXPECT_EQ(lines, 1u);
}
