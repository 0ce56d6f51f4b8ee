#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/ListBox.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/WindowHandle.h"

using GuiManagerTest = CGuiFixture;

namespace
{
	// A probe of a script, of a type named like it: made in this order, so the later ones lie over the earlier ones.
	struct SProbe
	{
		const char* name;
		SPoint position = {};
		SPoint size = {};
		bool handles = false;
		bool takesFocus = false;
		bool shown = true;
	};

	// One frame of a script: where the pointer is, whether its button is held, the events; before the frame the
	// focus may be given to a probe and an element highlighted by type name.
	struct SFrame
	{
		SPoint mouse;
		bool leftDown;
		std::vector<CInputEvent> events;
		const char* focus = nullptr;
		const char* highlight = nullptr;
		// Probes made modal before the frame.
		std::vector<const char*> modal = {};
	};

	const SPoint kNowhere{900, 700};

	// How the rows of a list went: how many, and how many after the control they bind.
	struct SRowJournal
	{
		std::array<bool, 2> controlGone{};
		int rowsGone = 0;
		int rowsAfterTheirControl = 0;
	};

	// The control a row binds, noting when it goes.
	class CBoundControl : public CProbeControl
	{
	public:
		CBoundControl(CGuiManager& manager, std::vector<std::string>& journal, bool& gone)
			: CProbeControl(manager, "bound", journal), m_Gone(gone)
		{
		}
		~CBoundControl() override { m_Gone = true; }

	private:
		bool& m_Gone;
	};

	// A row bound to a control, as a row's bindings hold its buttons: it notes whether the control was still
	// there when the row went.
	class CBoundRow : public CWindowHandle
	{
	public:
		CBoundRow(CGuiManager& manager, SRowJournal& journal, std::size_t control)
			: CWindowHandle(manager, &manager.GetScene(), "Row"), m_Journal(journal), m_Control(control)
		{
		}
		~CBoundRow() override
		{
			++m_Journal.rowsGone;
			if (m_Journal.controlGone[m_Control])
				++m_Journal.rowsAfterTheirControl;
		}

	private:
		SRowJournal& m_Journal;
		std::size_t m_Control;
	};
}

// Scripts of frames and what the probes were offered and told, in order (only the lines holding the filter).
TEST_F(GuiManagerTest, RoutesEachFramesInputAsTheScriptsShow)
{
	struct
	{
		const char* what;
		std::vector<SProbe> probes;
		std::vector<SFrame> frames;
		const char* filter;
		std::vector<std::string> journal;
	} cases[] = {
		{"a key goes to the focus first, which handles it",
			{{"A", {}, {}, true}, {"B", {}, {}, true}},
			{{kNowhere, false, {Key('K')}, "A"}},
			"",
			{"A gains focus", "A key 75"}},
		{"a key the focus leaves goes to the others top layer first, hidden ones left out",
			{{"A"}, {"B", {}, {}, false, false, false}, {"C"}, {"D"}},
			{{kNowhere, false, {Key('K')}, "C"}},
			"key",
			{"C key 75", "D key 75", "A key 75"}},
		{"the first object that handles a key ends its way",
			{{"A"}, {"B", {}, {}, true}, {"C"}},
			{{kNowhere, false, {Key('K')}}},
			"key",
			{"C key 75", "B key 75"}},
		{"Tab gives the focus to the last made object that takes it, then backwards, wrapping",
			{{"A", {}, {}, false, true}, {"B", {}, {}, false, false}, {"C", {}, {}, false, true}, {"D", {}, {}, false, true, false}},
			{{kNowhere, false, {Key(KEY_TAB)}}, {kNowhere, false, {Key(KEY_TAB)}}, {kNowhere, false, {Key(KEY_TAB)}},
				{kNowhere, false, {Key(KEY_TAB, MSG_CHAR)}}},
			"focus",
			{"C gains focus", "C loses focus", "A gains focus", "A loses focus", "C gains focus"}},
		{"mouse events go to what lies under the pointer, front first",
			{{"A", {0, 0}, {100, 100}}, {"B", {50, 50}, {100, 100}}, {"C", {300, 300}, {10, 10}}},
			{{{60, 60}, true, {Press()}}, {{20, 20}, true, {Press()}}},
			"mouse",
			{"B mouse", "A mouse", "A mouse"}},
		{"the front object that handles a mouse event ends its way",
			{{"A", {0, 0}, {100, 100}}, {"B", {50, 50}, {100, 100}, true}},
			{{{60, 60}, true, {Press()}}},
			"mouse",
			{"B mouse"}},
		{"a press outside every control drops the focus, a press on a control keeps it",
			{{"A", {0, 0}, {100, 100}, true, true}},
			{{{10, 10}, true, {Press()}, "A"}, {{500, 500}, false, {Press()}}, {{500, 500}, true, {Press()}}},
			"",
			{"A gains focus", "A mouse", "A loses focus"}},
		{"once an element is highlighted only highlighted objects take input",
			{{"A", {0, 0}, {100, 100}}, {"B", {200, 200}, {10, 10}}},
			{{{10, 10}, true, {Press(), Key('K')}, nullptr, "B"}},
			"",
			{"B key 75"}},
		{"while a modal object is shown only it and what lies over it take the mouse",
			{{"A", {0, 0}, {100, 100}}, {"Z", {300, 300}, {10, 10}}, {"M", {50, 50}, {100, 100}}, {"Q", {60, 60}, {10, 10}}},
			{{{20, 20}, true, {Press()}, nullptr, nullptr, {"M"}}, {{55, 55}, true, {Press()}}, {{62, 62}, true, {Press()}},
				{{305, 305}, true, {Press()}}},
			"mouse",
			{"M mouse", "Q mouse", "M mouse"}},
		{"while a modal object is shown the focus under it goes and only it and what lies over it take keys",
			{{"A", {0, 0}, {10, 10}, false, true}, {"M", {50, 50}, {10, 10}}, {"Q", {80, 80}, {10, 10}}},
			{{kNowhere, false, {Key('K')}, "A", nullptr, {"M"}}, {kNowhere, false, {Key(KEY_TAB)}}},
			"",
			{"A gains focus", "A loses focus", "Q key 75", "M key 75", "Q key 9", "M key 9"}},
	};
	for (const auto& c : cases)
	{
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		m_Journal.clear();
		std::string types;
		for (const SProbe& planned : c.probes)
			types += std::string("guiButtonType = { name = ") + planned.name + " } ";
		LoadGui("guitypes = { " + types + "}");
		std::map<std::string, CProbeControl*> probes;
		for (const SProbe& planned : c.probes)
		{
			auto* probe = new CProbeControl(*m_Manager, planned.name, m_Journal, planned.position, planned.size, m_Manager->FindType(planned.name));
			m_Manager->Register(probe);
			probe->m_Handles = planned.handles;
			probe->m_TakesFocus = planned.takesFocus;
			if (planned.shown)
				probe->Show();
			probes[planned.name] = probe;
		}
		for (const SFrame& frame : c.frames)
		{
			if (frame.focus != nullptr)
				m_Manager->SetFocus(probes[frame.focus]);
			if (frame.highlight != nullptr)
			{
				EXPECT_TRUE(m_Manager->HighlightByTypeName(frame.highlight)) << c.what;
			}
			if (!frame.modal.empty())
			{
				std::vector<CGuiObject*> modal;
				for (const char* name : frame.modal)
					modal.push_back(probes[name]);
				m_Manager->SetModalWindows(modal);
			}
			m_Mouse.m_Position = frame.mouse;
			m_Mouse.m_LeftDown = frame.leftDown;
			Frame(frame.events);
		}
		std::vector<std::string> journal;
		for (const std::string& line : m_Journal)
			if (line.find(c.filter) != std::string::npos)
				journal.push_back(line);
		EXPECT_EQ(journal, c.journal) << c.what;
	}
}

// An object released in its own frame update lives until the next update starts.
TEST_F(GuiManagerTest, AnObjectReleasedInItsOwnUpdateGoesAtTheNextUpdate)
{
	CProbeControl* probe = AddProbe("A");
	probe->Show();
	probe->m_ReleaseInUpdate = true;
	Frame();
	EXPECT_EQ(probe->m_Updates, 0);
	Frame();
	EXPECT_EQ(probe->m_Updates, 1);
	EXPECT_EQ(m_Manager->GetObjects(), (std::vector<CGuiObject*>{probe}));
	Frame();
	EXPECT_TRUE(m_Manager->GetObjects().empty());
}

// The first update after the manager is made, and after everything is released, updates no object.
TEST_F(GuiManagerTest, TheFirstUpdateAfterStartOrReleaseEverythingUpdatesNoObject)
{
	CProbeControl* first = AddProbe("A");
	first->Show();
	Frame();
	EXPECT_EQ(first->m_Updates, 0);
	Frame();
	EXPECT_EQ(first->m_Updates, 1);
	m_Manager->ReleaseEverything();
	CProbeControl* second = AddProbe("B");
	second->Show();
	Frame();
	EXPECT_EQ(m_Manager->GetObjects(), (std::vector<CGuiObject*>{second}));
	EXPECT_EQ(second->m_Updates, 0);
	Frame();
	EXPECT_EQ(second->m_Updates, 1);
}

// A request takes the focus at the end of the update, unless the focus keeps it; the last request wins.
TEST_F(GuiManagerTest, TheLastRequestTakesTheFocusUnlessTheFocusKeepsIt)
{
	CProbeControl* a = AddProbe("A");
	CProbeControl* b = AddProbe("B");
	CProbeControl* c = AddProbe("C");
	Frame();
	a->RequestFocus();
	b->RequestFocus();
	Frame();
	EXPECT_EQ(m_Manager->GetFocus(), b);
	b->SetKeepsFocus(true);
	c->RequestFocus();
	Frame();
	EXPECT_EQ(m_Manager->GetFocus(), b);
	b->Release();
	c->RequestFocus();
	Frame();
	EXPECT_EQ(m_Manager->GetFocus(), c);
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"B gains focus", "C gains focus"}));
}

// An object that clears the manager while it handles an event ends the frame's dispatch and updates.
TEST_F(GuiManagerTest, ClearingWhileAnEventIsHandledStopsTheFrame)
{
	CProbeControl* below = AddProbe("A");
	CProbeControl* clearing = AddProbe("B");
	below->Show();
	clearing->Show();
	clearing->m_ClearsManager = true;
	Frame();
	Frame({Key('K'), Key('L')});
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"B key 75"}));
	EXPECT_TRUE(m_Manager->GetObjects().empty());
	Frame({Key('K')});
}

TEST_F(GuiManagerTest, AnInjectedKeyIsOfferedLikeAQueuedOne)
{
	CProbeControl* probe = AddProbe("A");
	probe->Show();
	probe->SetLayer(2.5f);
	m_Manager->InjectKey(&m_Mouse, 42, 'Q', MSG_CHAR);
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"A key 81"}));
	EXPECT_EQ(m_Manager->GetTime(), 42);
	EXPECT_EQ(m_Manager->GetTopLayer(), 2.5f);
}

// A list box or an overlapping box deletes its rows before any control goes, whether the controls the rows bind
// were made before the list or after it, and whether the manager ends, is cleared or deletes what was released.
TEST_F(GuiManagerTest, RowsGoBeforeTheControlsTheyBindWhicheverWasMadeFirst)
{
	enum EEnd
	{
		MANAGER_ENDS,
		EVERYTHING_RELEASED,
		MANAGER_CLEARED
	};
	const char* const endNames[] = {"the manager ends", "everything is released", "the manager is cleared"};
	for (const bool overlappingBox : {false, true})
		for (const bool controlsFirst : {false, true})
			for (const EEnd end : {MANAGER_ENDS, EVERYTHING_RELEASED, MANAGER_CLEARED})
			{
				m_Manager.reset();
				m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
				LoadGui(R"(guitypes = { windowType = { name = "Row" size = { x = 100 y = 20 } } })");
				SRowJournal journal;
				const auto makeControls = [&] {
					for (bool& gone : journal.controlGone)
						m_Manager->Register(new CBoundControl(*m_Manager, m_Journal, gone));
				};
				if (controlsFirst)
					makeControls();
				CListBox* list = nullptr;
				COverlappingElementsBox* box = nullptr;
				if (overlappingBox)
				{
					box = new COverlappingElementsBox(*m_Graphics, *m_Manager, SOverlappingBoxDefinition{.size = {400, 20}},
						m_Manager->GetScreenSize());
					m_Manager->Register(box);
				}
				else
				{
					SListBoxDefinition definition;
					definition.size = {100, 100};
					list = new CListBox(*m_Graphics, *m_Manager, definition, nullptr);
					m_Manager->Register(list);
				}
				if (!controlsFirst)
					makeControls();
				for (std::size_t control = 0; control < journal.controlGone.size(); ++control)
				{
					auto* row = new CBoundRow(*m_Manager, journal, control);
					if (list != nullptr)
						list->AddItem(row, false);
					else
						box->AddEntry(row, false);
				}
				switch (end)
				{
				case MANAGER_ENDS: m_Manager.reset(); break;
				case EVERYTHING_RELEASED:
					m_Manager->ReleaseEverything();
					Frame();
					break;
				case MANAGER_CLEARED: m_Manager->Clear(); break;
				}
				const std::string what = std::string(overlappingBox ? "overlapping box" : "list box") +
					(controlsFirst ? ", controls made first, " : ", controls made after it, ") + endNames[end];
				EXPECT_EQ(journal.rowsGone, 2) << what;
				EXPECT_EQ(journal.rowsAfterTheirControl, 0) << what;
			}
}

// A field that had the keyboard when a modal window showed has it back once no modal window shows, unless it is
// hidden or gone by then, or another took the keyboard meanwhile.
TEST_F(GuiManagerTest, TheFocusAModalWindowTookComesBackWhenItCloses)
{
	const struct
	{
		const char* what;
		std::function<void(CProbeControl& field, CProbeControl& other)> meanwhile;
		bool back;
	} cases[] = {
		{"the field waits", [](CProbeControl&, CProbeControl&) {}, true},
		{"the field is hidden", [](CProbeControl& field, CProbeControl&) { field.Hide(); }, false},
		{"the field goes", [](CProbeControl& field, CProbeControl&) { field.Release(); }, false},
		{"another takes the keyboard", [this](CProbeControl&, CProbeControl& other) { m_Manager->SetFocus(&other); }, false},
	};
	for (const auto& c : cases)
	{
		CProbeControl* field = AddProbe("field");
		CProbeControl* other = AddProbe("other");
		CProbeControl* modal = AddProbe("modal");
		for (CProbeControl* probe : {field, other})
			probe->Show();
		Frame();
		m_Manager->SetFocus(field);
		modal->Show();
		m_Manager->SetModalWindows({modal});
		Frame();
		EXPECT_EQ(m_Manager->GetFocus(), nullptr) << c.what;
		modal->Hide();
		c.meanwhile(*field, *other);
		Frame();
		EXPECT_EQ(m_Manager->GetFocus() == field, c.back) << c.what;
		m_Manager->SetModalWindows({});
		m_Manager->ReleaseEverything();
		Frame();
	}
}

// A control that opens a modal window while an update's input is offered closes the gate at once: whether a key, a
// click or the wheel opened it, whatever the order of the controls, and whether the window was already on the modal list
// or the program names it once it is made, what the event has still to reach and every later event of the update go
// to the window alone (its Escape and Return included), a field's keyboard waits under it, and the pointer hovers it.
TEST_F(GuiManagerTest, AModalWindowOpenedWhileInputIsOfferedTakesTheRestOfIt)
{
	CInputEvent wheel;
	wheel.InitMouseButton(&m_Mouse, CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_WHEEL);
	const std::vector<CInputEvent> afterwards = {Key(KEY_ESCAPE), Key(KEY_RETURN, MSG_CHAR), Press(), wheel};
	const auto pass = [&afterwards](CInputEvent opening) {
		std::vector<CInputEvent> events = {opening};
		events.insert(events.end(), afterwards.begin(), afterwards.end());
		return events;
	};
	const std::vector<std::string> windowsShare = {"modal key 27", "modal key 13", "modal mouse", "modal mouse"};
	const auto journal = [&windowsShare](std::vector<std::string> before) {
		before.insert(before.end(), windowsShare.begin(), windowsShare.end());
		return before;
	};
	const struct
	{
		const char* what;
		// The controls, made back to front; all of them, and the window, lie under the pointer.
		std::vector<const char*> order;
		// The opener opens the window at the first event of the update.
		std::vector<CInputEvent> events;
		// The program names the window the opener makes, else the opener shows a hidden window of the modal list.
		bool madeByOpener;
		bool fieldHasKeyboard;
		std::vector<std::string> journal;
	} cases[] = {
		{"a key opens a window of the list, the opener in front", {"field", "under", "opener"}, pass(Key('K')), false, false,
			journal({"opener key 75"})},
		{"a key opens a window it makes, a control in front of the opener", {"field", "opener", "under"}, pass(Key('K')), true, false,
			journal({"under key 75", "opener key 75"})},
		{"a character opens it while a field has the keyboard", {"field", "under", "opener"}, pass(Key('K', MSG_CHAR)), false, true,
			journal({"field gains focus", "field key 75", "opener key 75", "field loses focus"})},
		{"a click opens a window of the list", {"field", "under", "opener"}, pass(Press()), false, false, journal({"opener mouse"})},
		{"a click opens a window it makes, a control in front of the opener", {"field", "opener", "under"}, pass(Press()), true, false,
			journal({"under mouse", "opener mouse"})},
		{"the wheel opens it behind the others", {"opener", "field", "under"}, pass(wheel), true, false,
			journal({"under mouse", "field mouse", "opener mouse"})},
		{"only keys follow the key that opens it", {"field", "under", "opener"}, {Key('K'), Key(KEY_RETURN, MSG_CHAR)}, false, false,
			{"opener key 75", "modal key 13"}},
	};
	const auto same = [](const CInputEvent& a, const CInputEvent& b) {
		return a.m_isKey == b.m_isKey && a.m_keyCode == b.m_keyCode && a.m_message == b.m_message && a.m_button == b.m_button &&
			a.m_action == b.m_action;
	};
	for (const auto& c : cases)
	{
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		m_Journal.clear();
		m_Mouse.m_Position = {50, 50};
		m_Mouse.m_LeftDown = false;
		std::map<std::string, CProbeControl*> probes;
		for (const char* name : c.order)
			probes[name] = AddProbe(name, {0, 0}, {100, 100});
		for (const auto& [name, probe] : probes)
			probe->Show();
		probes["field"]->m_TakesFocus = true;
		CProbeControl* modal = nullptr;
		if (c.madeByOpener)
			m_Manager->SetModalWindowFinder([&modal] { return modal != nullptr ? std::vector<CGuiObject*>{modal} : std::vector<CGuiObject*>{}; });
		else
		{
			modal = AddProbe("modal", {0, 0}, {100, 100});
			m_Manager->SetModalWindows({modal});
		}
		bool opened = false;
		probes["opener"]->m_OnInput = [&](const CInputEvent& event) {
			if (opened || !same(event, c.events.front()))
				return;
			opened = true;
			if (c.madeByOpener)
				modal = AddProbe("modal", {0, 0}, {100, 100});
			modal->Show();
		};
		Frame();
		if (c.fieldHasKeyboard)
			m_Manager->SetFocus(probes["field"]);
		Frame(c.events);
		EXPECT_EQ(m_Journal, c.journal) << c.what;
		EXPECT_EQ(m_Manager->GetHoverTarget(), modal) << c.what;
		EXPECT_EQ(m_Manager->GetFocus(), nullptr) << c.what;
	}
}
