/*
 * Checks the path of a gui notification from a subject to its listeners, then the hover state that
 * objects share with their manager. Listeners write to a journal or call list as they are called,
 * so comparing that list proves both who heard an event and in what order. The adapter tests call
 * the notifications directly, without a subject. The object tests use probes made by the fixture
 * and let the manager settle the hover target through frames or pick ranks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiMemberCallback.h"

namespace
{
	// A subject the tests notify, as a control does.
	class CTestSubject : public CSubject<CGuiCallback>
	{
	public:
		void Activate()
		{
			Notify([](CGuiCallback* listener) { listener->OnActivate(); });
		}
	};

	// Notes its name in the journal when activated; may disconnect a listener from the subject then.
	class CNamedListener : public CGuiEventHandler
	{
	public:
		// The lambda keeps its own copy of the name but only a reference to the journal, so the
		// journal must outlive the listener. It also holds this, so a copied listener would still
		// act on the members of the original.
		CNamedListener(std::string name, std::vector<std::string>& journal)
			: CGuiEventHandler(SGuiHandlers{.onActivate = [this, name, &journal] {
				  journal.push_back(name);
				  // The name is noted before the disconnect, so a listener that disconnects itself
				  // still appears in that round.
				  if (m_Subject != nullptr)
					  m_Subject->Disconnect(m_Disconnects);
			  }})
		{
		}

		// Null means the listener only notes its name; m_Disconnects is read only when this is
		// set.
		CTestSubject* m_Subject = nullptr;
		CGuiCallback* m_Disconnects = nullptr;
	};

	class CFirstBase
	{
	public:
		virtual ~CFirstBase() = default;
		void Released() { m_Calls.push_back("first released " + std::to_string(m_Marker)); }
		std::vector<std::string> m_Calls;
		int m_Marker = 1;
	};

	class CSecondBase
	{
	public:
		virtual ~CSecondBase() = default;
		void Clicked(CGuiObject* control) { m_Clicked = control; }
		CGuiObject* m_Clicked = nullptr;
		// Clicked never writes this, so a changed value would show that the call ran on the wrong
		// address.
		int m_Other = 2;
	};

	// A view with two bases whose listener calls functions of both.
	class CTwoBaseView : public CFirstBase, public CSecondBase
	{
	};
}

TEST(GuiListeners, ListenersHearEventsInConnectOrderAndNotAfterDisconnect)
{
	std::vector<std::string> journal;
	CNamedListener a("A", journal), b("B", journal), c("C", journal);
	CTestSubject subject;
	for (CNamedListener* listener : {&a, &b, &c})
		subject.Connect(listener);
	subject.Activate();
	subject.Disconnect(&b);
	subject.Activate();
	EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "C", "A", "C"}));
}

// Disconnecting during a notification: the one disconnected hears nothing more, the others go on in order.
TEST(GuiListeners, AListenerMayDisconnectItselfOrAnotherWhileNotified)
{
	struct
	{
		const char* who;
		// Index into the listeners A, B, C of the one that B disconnects.
		int disconnectedIndex;
		// What is heard in the round where B disconnects, then in the round after it. With C
		// disconnected, C is still to come and is cut from both; with A disconnected, A has
		// already been heard, so only the second round lacks it.
		std::vector<std::string> first;
		std::vector<std::string> second;
	} cases[] = {
		{"B disconnects itself", 1, {"A", "B", "C"}, {"A", "C"}},
		{"B disconnects C", 2, {"A", "B"}, {"A", "B"}},
		{"B disconnects A", 0, {"A", "B", "C"}, {"B", "C"}},
	};
	for (const auto& c : cases)
	{
		std::vector<std::string> journal;
		CNamedListener listeners[] = {{"A", journal}, {"B", journal}, {"C", journal}};
		CTestSubject subject;
		for (CNamedListener& listener : listeners)
			subject.Connect(&listener);
		listeners[1].m_Subject = &subject;
		listeners[1].m_Disconnects = &listeners[c.disconnectedIndex];
		subject.Activate();
		EXPECT_EQ(journal, c.first) << c.who;
		// B stops disconnecting here, so the second round shows only what the first one left
		// connected.
		listeners[1].m_Subject = nullptr;
		journal.clear();
		subject.Activate();
		EXPECT_EQ(journal, c.second) << c.who;
	}
}

TEST(GuiListeners, AListenerConnectedTwiceHearsTwiceUntilOneDisconnect)
{
	std::vector<std::string> journal;
	CNamedListener a("A", journal);
	CTestSubject subject;
	subject.Connect(&a);
	subject.Connect(&a);
	subject.Activate();
	subject.Disconnect(&a);
	subject.Activate();
	// Two calls from the first round and one from the second, as Disconnect removes a single
	// connection.
	EXPECT_EQ(journal, (std::vector<std::string>{"A", "A", "A"}));
	EXPECT_TRUE(subject.HasListeners());
}

// Each notification reaches its own entry only; the others do nothing.
TEST(GuiListeners, AnEventHandlerCallsTheEntryOfEachNotification)
{
	std::vector<std::string> calls;
	// A made-up address that the handlers only compare; no object lies there, so it must not be
	// dereferenced.
	CGuiObject* const control = reinterpret_cast<CGuiObject*>(0x10);
	// Designated initialisers must follow the order in which SGuiHandlers declares its members, or
	// this doesn't compile.
	CGuiEventHandler handler(SGuiHandlers{.onActivate = [&] { calls.push_back("activate"); },
		.onPress = [&] { calls.push_back("press"); },
		.onRelease = [&] { calls.push_back("release"); },
		.onDeactivate = [&] { calls.push_back("deactivate"); },
		.onChange = [&] { calls.push_back("change"); },
		.onDoubleClickNoArgs = [&] { calls.push_back("double"); },
		.onClick = [&](CGuiObject* c) { calls.push_back(c == control ? "click of control" : "click"); },
		.onRightClick = [&](CGuiObject* c) { calls.push_back(c == control ? "right click of control" : "right click"); },
		.onDoubleClick = [&](CGuiObject* c) { calls.push_back(c == control ? "double click of control" : "double click"); }});
	handler.OnActivate();
	handler.OnClick(control);
	handler.OnPress();
	handler.OnRelease();
	handler.OnDeactivate();
	handler.OnChange();
	handler.OnDoubleClickNoArgs();
	handler.OnRightClick(control);
	handler.OnDoubleClick(control);
	EXPECT_EQ(calls, (std::vector<std::string>{"activate", "click of control", "press", "release", "deactivate", "change", "double",
						 "right click of control", "double click of control"}));

	// With one entry set, the other notifications must pass without effect, not fail on an absent
	// function.
	CGuiEventHandler releaseOnly(SGuiHandlers{.onRelease = [&] { calls.push_back("only release"); }});
	calls.clear();
	releaseOnly.OnActivate();
	releaseOnly.OnClick(control);
	releaseOnly.OnPress();
	releaseOnly.OnDoubleClick(control);
	releaseOnly.OnRelease();
	EXPECT_EQ(calls, (std::vector<std::string>{"only release"}));
}

// A view's listener may name functions of either of its bases: each runs on its own base of the view.
TEST(GuiListeners, AMemberCallbackReachesFunctionsOfEitherBase)
{
	CTwoBaseView view;
	view.m_Marker = 7;
	CGuiObject* const control = reinterpret_cast<CGuiObject*>(0x20);
	// The third function answers OnRelease and the last OnClick. The null ones are skipped, which
	// OnActivate checks below. CSecondBase doesn't lie at the start of the view, so Clicked needs
	// an adjusted this pointer.
	CGuiMemberCallback<CTwoBaseView> callback(&view, nullptr, nullptr, &CFirstBase::Released, nullptr, nullptr, nullptr, &CSecondBase::Clicked);
	callback.OnActivate();
	callback.OnRelease();
	callback.OnClick(control);
	EXPECT_EQ(view.m_Calls, (std::vector<std::string>{"first released 7"}));
	EXPECT_EQ(view.m_Clicked, control);
	EXPECT_EQ(view.m_Other, 2);
}

using GuiObjectTest = CGuiFixture;

TEST_F(GuiObjectTest, ANewObjectIsInvisibleUnhighlightedWithHoverLimitMinusOneAndSounds)
{
	// Compared as a difference, so objects already alive don't matter.
	const int before = CGuiObject::GetInstanceCount();
	CProbeControl* probe = AddProbe("probe");
	EXPECT_EQ(CGuiObject::GetInstanceCount(), before + 1);
	EXPECT_FALSE(probe->IsVisible());
	EXPECT_FALSE(probe->IsHighlighted());
	EXPECT_EQ(probe->GetHoverLimit(), -1);
	EXPECT_EQ(probe->GetLayer(), 0.0f);
	EXPECT_TRUE(probe->AreSoundsEnabled());
}

// The hover limit decides whether a rank counts as hovered and whether the object may be the hover target.
TEST_F(GuiObjectTest, TheHoverLimitDecidesHoverAndHoverTarget)
{
	struct
	{
		// A limit of -1 accepts rank 5. A limit of 3 accepts rank 3 but not 5, though the object
		// may still be the target. At -2 and -3 it is neither hovered nor target.
		int limit;
		int rank;
		bool hovered;
		bool target;
	} cases[] = {{-1, 5, true, true}, {3, 5, false, true}, {3, 3, true, true}, {0, 0, true, true}, {-2, 0, false, false}, {-3, 1, false, false}};
	for (const auto& c : cases)
	{
		CProbeControl* probe = AddProbe("probe");
		probe->SetHoverLimit(c.limit);
		// Clears what the previous case left, so that a target found below comes from this case's
		// rank.
		m_Manager->SetHoverTarget(nullptr);
		probe->SetPickRank(c.rank);
		EXPECT_EQ(probe->IsHovered(), c.hovered) << c.limit << " " << c.rank;
		EXPECT_EQ(m_Manager->GetHoverTarget() == probe, c.target) << c.limit << " " << c.rank;
	}
}

TEST_F(GuiObjectTest, DeletingTheHoverTargetLeavesTheManagerWithoutOne)
{
	CProbeControl* probe = AddProbe("probe", {10, 10}, {50, 50});
	probe->Show();
	// Inside the probe, which spans 10 to 60 on both axes.
	m_Mouse.m_Position = {20, 20};
	Frame();
	ASSERT_EQ(m_Manager->GetHoverTarget(), probe);
	probe->Release();
	// Moved off the probe so the pointer rests on nothing. The next frame deletes the probe, so
	// its pointer must not be used after that.
	m_Mouse.m_Position = {500, 500};
	Frame();
	EXPECT_EQ(m_Manager->GetHoverTarget(), nullptr);
	EXPECT_TRUE(m_Manager->GetObjects().empty());
}
