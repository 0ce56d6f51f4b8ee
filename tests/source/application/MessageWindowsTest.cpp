// The message popup and the message log: texts, buttons, go-to, layout, cascade and shields of a popup, drawn headless;
// the log's wrapping, scrolling, trimming and its toggle.
#include "InGameWindowsFixture.h"

#include "application/MessageLog.h"
#include "application/MessagePopup.h"
#include "application/MessageSettingRow.h"
#include "application/MessageTypePopup.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageLogEntry.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gui/FixedWindow.h"
#include "core/InputEvent.h"
#include "PointerMouse.h"
#include "gui/GuiButton.h"
#include "gui/GuiControl.h"
#include "gui/CheckBox.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
// PlaceOnScreen adds ten pixels to both coordinates for each cascade step and 40 more to y. Step 0
// turns (100, 100) into (100, 140), and step 10 turns it into (200, 240). The last case shows that
// the 40 comes after the edge rule, since it is added to the already corrected 758.
TEST(MessagePopupPlace, TheCascadeStepsTenAndKeepsTheWindowOnTheScreen)
{
	const SPoint size{300, 200};
	const SPoint screen{1024, 768};
	EXPECT_EQ(CMessagePopup::PlaceOnScreen(SPoint{100, 100}, size, screen, 0), (SPoint{100, 140}));
	EXPECT_EQ(CMessagePopup::PlaceOnScreen(SPoint{100, 100}, size, screen, 10), (SPoint{200, 240}));
	// Past the right or bottom edge the window starts 10 pixels before it.
	EXPECT_EQ(CMessagePopup::PlaceOnScreen(SPoint{800, 600}, size, screen, 1), (SPoint{1014, 758 + 40}));
}

// Place puts the window's top 150 pixels above the pointer, then pulls it back so that it fits.
// From (1000, 760) a window 300 wide moves left to 1024 - 300 = 724, and y becomes 760 - 150 =
// 610. From y 100 the result would be -50, so it stops at 0.
TEST(MessageTypePopupPlace, TheWindowOpensAboveThePointerAndStaysOnTheScreen)
{
	const SPoint size{300, 64};
	const SPoint screen{1024, 768};
	EXPECT_EQ(CMessageTypePopup::Place(SPoint{100, 400}, size, screen), (SPoint{100, 250}));
	EXPECT_EQ(CMessageTypePopup::Place(SPoint{1000, 760}, size, screen), (SPoint{724, 610}));
	EXPECT_EQ(CMessageTypePopup::Place(SPoint{900, 100}, SPoint{300, 700}, screen), (SPoint{724, 0}));
}

// ChooseShields gives each shield its own country when both are real; when one is not, the other
// country fills both shields. The tag "XXX" is passed over although its index is 3, so an index
// other than 0 is not enough to count as real. With two empty tags both shields get index 0.
TEST(MessagePopupShields, OneRealCountryShowsOnBothShields)
{
	const CCountryTag fra("FRA", 1);
	const CCountryTag gbr("GBR", 2);
	const CCountryTag none;
	const CCountryTag invalid("XXX", 3);
	const struct
	{
		CCountryTag first;
		CCountryTag second;
		int left;
		int right;
	} cases[] = {{fra, gbr, 1, 2}, {fra, none, 1, 1}, {none, gbr, 2, 2}, {invalid, gbr, 2, 2}, {none, none, 0, 0}};
	for (const auto& c : cases)
	{
		const auto [left, right] = CMessagePopup::ChooseShields(c.first, c.second);
		EXPECT_EQ(left.GetIndex(), c.left) << c.first.GetText() << " " << c.second.GetText();
		EXPECT_EQ(right.GetIndex(), c.right) << c.first.GetText() << " " << c.second.GetText();
	}
}

class MessageWindowsTest : public CInGameWindowsFixture
{
protected:
	void SetUp() override
	{
		// A line whose text is "*" takes no room in the popup, which is how NEWS ends after two
		// lines while LONG fills all six. EMPTY_LOG is deliberately blank for the log's test of an
		// empty text.
		UseScreenTexts({{"NEWS_HEADER", "Dispatch from the front"}, {"NEWS_1", "Our army has crossed the river."},
			{"NEWS_2", "The enemy falls back towards $PLACE$."}, {"NEWS_BTN1", "Very well"}, {"NEWS_3", "*"}, {"NEWS_4", "*"},
			{"NEWS_5", "*"}, {"NEWS_6", "*"},
			{"LONG_HEADER", "A long dispatch"}, {"LONG_1", "First line of news."}, {"LONG_2", "Second line, at $PLACE$."},
			{"LONG_3", "Third line."}, {"LONG_4", "Fourth line."}, {"LONG_5", "Fifth line."}, {"LONG_6", "Sixth line."},
			{"LONG_BTN2", "Close"}, {"LONG_BTN3", "Go there"}, {"NEWS_LOG", "Our army has crossed the river at $PLACE$."},
			{"EMPTY_LOG", ""}});
		CInGameWindowsFixture::SetUp();
		// A skip or a fatal failure in the base set-up only returns from that function, so it has
		// to be asked for here before anything more is built on it.
		if (IsSkipped() || HasFailure())
			return;
		// The three types drive the cases below: NEWS gives the popup with one button, LONG with
		// its option the popup with two, and EMPTY goes to the log alone.
		CScriptReader reader(new CTextLexer(std::string_view("NEWS = { popup = yes log = yes } LONG = { popup = yes option = yes } "
			"EMPTY = { log = yes }"), "types.txt"), "types.txt", true);
		CMessageHandler::GetInstance()->ReadMessageTypes(reader);
	}

	void TearDown() override
	{
		// The message handler and the game state are singletons, so they are dropped after each
		// test. Otherwise the types read above and the cascade's count could carry over, and the
		// cascade test expects its first step to be 1.
		CMessageHandler::DestroyInstance();
		CGameState::DestroyInstance();
		CInGameWindowsFixture::TearDown();
	}

	// Builds a message of a type read in SetUp, with "Varenne" as the value for $PLACE$. Without a
	// second tag the message concerns one country only.
	static CMessageValue Message(const char* type, const CCountryTag& first = CCountryTag("FRA", 1), const CCountryTag& second = CCountryTag())
	{
		CMessageParameterList parameters;
		parameters.Add("PLACE", "Varenne");
		return CMessageValue(CMessageHandler::GetInstance()->GetMessageType(type), parameters, first, 0, nullptr, second, 0, std::string());
	}

	// A button the window does not have counts as not shown, the same as one that is hidden.
	static bool Shown(CMessagePopup& popup, const char* button)
	{
		const CGuiObject* found = popup.GetWindow()->FindButton(button);
		return found != nullptr && found->IsVisible();
	}

	// A left click in the button's corner, pressed and released over two frames of the interface.
	void Click(CMessagePopup& popup, const char* name)
	{
		const auto* button = dynamic_cast<const CGuiButton*>(popup.GetWindow()->FindButton(name));
		// The assertion leaves only this helper when the button is missing or of another class;
		// the calling test runs on and then fails on its own checks.
		ASSERT_NE(button, nullptr) << name;
		m_Mouse.m_At = SPoint{button->GetScreenPosition().x + 6, button->GetScreenPosition().y + 6};
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			CList<CInputEvent> events;
			CInputEvent event;
			// The event refers to the shared mouse, so the pointer has to be over the button
			// before the events are made.
			event.InitMouseButton(&m_Mouse, action, CInputEvent::BUTTON_LEFT);
			events.PushBack(event);
			m_Manager->Update(&m_Mouse, 0, events);
		}
	}

	CPointerMouse m_Mouse;
};

TEST_F(MessageWindowsTest, AOneButtonPopupShowsItsLinesAndClosesOnOK)
{
	CMessagePopup popup(*m_Manager, Message("NEWS"), GotoMessageLocation, 0);
	ASSERT_NE(popup.GetWindow(), nullptr);
	// Text 0 is the header, and texts 1 to 6 are the message lines.
	EXPECT_EQ(popup.GetLineText(0), "Dispatch from the front");
	EXPECT_EQ(popup.GetLineText(2), "The enemy falls back towards Varenne.");
	EXPECT_TRUE(Shown(popup, "CenterOK"));
	EXPECT_FALSE(Shown(popup, "AgreeButton"));
	EXPECT_FALSE(Shown(popup, "DeclineButton"));
	EXPECT_TRUE(MatchesReference(Draw(), ReferencePath("message_popup_two_lines.png")));
	// Lines 3 to 6 take no room: the buttons sit below line 2.
	const auto* second = popup.GetWindow()->FindChild("Line2");
	const auto* ok = popup.GetWindow()->FindButton("CenterOK");
	EXPECT_GT(ok->GetPosition().y, second->GetPosition().y);
	EXPECT_LT(ok->GetPosition().y, second->GetPosition().y + 40);
	Click(popup, "CenterOK");
	EXPECT_TRUE(popup.IsClosed());
}

// In a popup with two buttons, DeclineButton runs the go-to action and leaves the popup open,
// while AgreeButton closes it without running the action. The counter therefore stays at 1 through
// the second click.
TEST_F(MessageWindowsTest, TheGoToKeepsATwoButtonPopupOpenAndAgreeClosesIt)
{
	int calls = 0;
	CMessagePopup popup(*m_Manager, Message("LONG", CCountryTag("FRA", 1), CCountryTag("GBR", 2)),
		[&calls](const CMessageValue&) { return ++calls > 0; }, 0);
	ASSERT_NE(popup.GetWindow(), nullptr);
	EXPECT_FALSE(Shown(popup, "CenterOK"));
	EXPECT_TRUE(Shown(popup, "AgreeButton"));
	EXPECT_EQ(popup.GetLineText(6), "Sixth line.");
	EXPECT_TRUE(MatchesReference(Draw(), ReferencePath("message_popup_six_lines.png")));
	Click(popup, "DeclineButton");
	EXPECT_EQ(calls, 1);
	EXPECT_FALSE(popup.IsClosed());
	Click(popup, "AgreeButton");
	EXPECT_EQ(calls, 1);
	EXPECT_TRUE(popup.IsClosed());
}

TEST_F(MessageWindowsTest, ElevenPopupsCascadeTenPixelsAStepThenStartAgain)
{
	// NextPopupOffset yields 1 to 10 and then 0, so the first popup is already shifted by one step
	// and the eleventh is the one without a shift. These are the step numbers PlaceOnScreen takes
	// as its last argument.
	CMessageHandler* handler = CMessageHandler::GetInstance();
	std::vector<int> offsets;
	for (int popup = 0; popup < 11; ++popup)
		offsets.push_back(handler->NextPopupOffset() * CMessagePopup::CASCADE_STEP);
	EXPECT_EQ(offsets, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
}

class MessageLogTest : public MessageWindowsTest
{
protected:
	void SetUp() override
	{
		MessageWindowsTest::SetUp();
		if (IsSkipped() || HasFailure())
			return;
		m_Log = std::make_unique<CMessageLog>(*m_Manager, nullptr);
		ASSERT_NE(m_Log->GetList(), nullptr);
	}
	void TearDown() override
	{
		// The log goes first, while the message types and the game state behind its entries still
		// exist; the base tear-down destroys both.
		m_Log.reset();
		MessageWindowsTest::TearDown();
	}

	// The scroll value counts lines, so it can be compared directly with a number of added or
	// trimmed lines.
	int Position() const { return static_cast<int>(m_Log->GetList()->GetScrollbar()->GetValue()); }

	std::unique_ptr<CMessageLog> m_Log;
};

TEST_F(MessageLogTest, AnEmptyLogTextAddsOneLineAndAClickRunsTheAction)
{
	int runs = 0;
	const CMessageLogEntry entry(Message("NEWS"), [&runs](const CMessageValue&) { return ++runs > 0; });
	m_Log->Add(entry);
	m_Log->Add(Message("EMPTY"));
	ASSERT_EQ(m_Log->GetLines().size(), 2u);
	// The text is searched for rather than compared whole, so the line may hold more than the
	// message itself.
	EXPECT_NE(m_Log->GetLines()[0].find("Our army has crossed the river at Varenne."), std::string::npos);
	EXPECT_EQ(m_Log->GetLines()[1].find("Varenne"), std::string::npos);
	auto rows = m_Log->GetList()->GetRows();
	// The log finds the entry from the button that was clicked, so the first row's button must run
	// the first entry's action. A null button runs nothing, as the unchanged counter shows.
	m_Log->OnLineClicked(rows[0]->GetWindow()->FindButton("messagelogbutton"));
	EXPECT_EQ(runs, 1);
	m_Log->OnLineClicked(nullptr);
	EXPECT_EQ(runs, 1);
}

TEST_F(MessageLogTest, TheEndStaysInViewWhileTheReadersPlaceStaysWhenScrolledUp)
{
	for (int line = 0; line < 20; ++line)
		m_Log->Add(Message("NEWS"));
	CListBox& list = *m_Log->GetList();
	ASSERT_NE(list.GetScrollbar(), nullptr);
	const int end = static_cast<int>(list.GetScrollbar()->GetMaxValue());
	EXPECT_EQ(Position(), end);
	list.GetScrollbar()->SetValue(3.0f, true, true);
	m_Log->Add(Message("NEWS"));
	EXPECT_EQ(Position(), 3);
	// Full, the log keeps LIMIT lines; the reader's lines move up with the trimmed oldest.
	for (int line = 0; line < CMessageLog::LIMIT; ++line)
		m_Log->Add(Message("NEWS"));
	// By now 20 + 1 + LIMIT lines were added, so 21 were trimmed. The reader's place would be 3 -
	// 21 = -18 and stops at 0.
	EXPECT_EQ(static_cast<int>(m_Log->GetLines().size()), CMessageLog::LIMIT);
	EXPECT_EQ(list.GetItemCount(), CMessageLog::LIMIT);
	EXPECT_EQ(Position(), 0);
	// Back at the end of a full log, each new line also trims one, and the view must still follow
	// the newest.
	list.ScrollToEnd();
	m_Log->Add(Message("NEWS"));
	EXPECT_EQ(Position(), static_cast<int>(list.GetScrollbar()->GetMaxValue()));
}

// Toggle acts once between two calls of StartFrame; a second call in the same frame is ignored
// instead of closing the log again. After StartFrame the next Toggle counts.
TEST_F(MessageLogTest, BothTogglesInOneFrameToggleOnce)
{
	EXPECT_FALSE(m_Log->IsOpen());
	m_Log->Toggle();
	m_Log->Toggle();
	EXPECT_TRUE(m_Log->IsOpen());
	m_Log->StartFrame();
	m_Log->Toggle();
	EXPECT_FALSE(m_Log->IsOpen());
}

TEST_F(MessageLogTest, ARightClickOnALineOpensItsTypesSettingsWhoseTogglesChangeTheType)
{
	const CMessageType* opened = nullptr;
	// This second log is built with a callback that receives the type of the line clicked with the
	// right button; the fixture's own log has none.
	CMessageLog log(*m_Manager, nullptr, [&opened](const CMessageType& type) { opened = &type; });
	log.Add(Message("NEWS"));
	log.OnLineRightClicked(log.GetList()->GetRows()[0]->GetWindow()->FindButton("messagelogbutton"));
	ASSERT_NE(opened, nullptr);
	EXPECT_EQ(opened->GetName(), "NEWS");
	CMessageType* type = CMessageHandler::GetInstance()->GetMessageType("NEWS");
	CMessageTypePopup popup(*m_Manager, *type, SPoint{100, 300});
	ASSERT_NE(popup.GetRow().GetWindow(), nullptr);
	EXPECT_TRUE(popup.GetRow().GetBox("messageicon_dialog")->IsChecked());
	// The row writes to the message type at once, and the icon and popup choices exclude each
	// other: checking the icon clears the popup that "popup = yes" had set.
	popup.GetRow().GetBox("messageicon_icon")->Check();
	EXPECT_TRUE(type->IsIcon());
	EXPECT_FALSE(type->IsPopup());
	log.GetList()->RemoveAllItems();
}
}

TEST_F(MessageLogTest, TheOpenLogDrawsTheTextOfItsNewestLines)
{
	// The log's window is found by its type name and put at a fixed place, so that the drawing can
	// match the reference picture.
	for (CGuiObject* object : m_Manager->GetObjects())
		if (object->IsWindow() && object->GetTypeName() == CMessageLog::WINDOW_TYPE)
			static_cast<CFixedWindow*>(object)->SetPosition(SPoint{40, 200});
	m_Log->Toggle();
	for (int line = 0; line < 9; ++line)
		m_Log->Add(Message(line % 3 == 0 ? "NEWS" : "EMPTY"));
	EXPECT_TRUE(MatchesReference(Draw(), ReferencePath("message_log_open.png")));
}
