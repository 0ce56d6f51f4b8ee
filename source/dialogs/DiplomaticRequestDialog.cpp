/*
 * Carries one request from its filling to its answer, working on a private copy of the action. The
 * answer stage of that copy is the state the methods share: while it is pending, AdvanceFrame
 * checks the time and the grounds each frame, and an answer sets it and posts the command made
 * from it. A lapse or lost grounds takes the same path as the player's own refusal and then adds a
 * message. The remaining methods fit the window to its text, moving the buttons down and
 * shortening the description where the screen ends.
 */
#include "dialogs/DiplomaticRequestDialog.h"

#include "core/Log.h"
#include "country/Country.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/ViewContext.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "graphics/Font.h"
#include "gui/DeclaredControls.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"
#include "gui/GuiControl.h"
#include "gui/InstantTextBox.h"
#include "gui/TextBox.h"
#include "graphics/TextWrap.h"
#include "application/ElementScreenPosition.h"
#include "application/Idler.h"
#include "application/MessagePopup.h"
#include "rules/Localise.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace
{
const char* const REQUEST_BUTTONS[] = {"AgreeButton", "DeclineButton", "MapModeButton"};
// The message log's words that a request waited too long for the player's answer, or no longer stands.
const char* const LAPSED_MESSAGE = "REQUESTLAPSED";
const char* const VOID_MESSAGE = "REQUESTVOID";

// The text of a text box (plain or instant), its width and the font it is drawn in; none for another element.
CFont* TextBoxContent(const CGuiObject* element, std::string& text, int& width)
{
	// An element of neither class leaves the caller's text as it came in; the callers pass an
	// empty one, and that emptiness makes the result null.
	std::string fontName;
	if (const auto* instant = dynamic_cast<const CInstantTextBox*>(element))
		std::tie(text, fontName, width) = std::make_tuple(instant->GetText(), instant->GetFontName(), instant->GetMaxWidth());
	else if (const auto* box = dynamic_cast<const CTextBox*>(element))
		std::tie(text, fontName, width) = std::make_tuple(box->GetText(), box->GetFontName(), box->GetMaxWidth());
	return element != nullptr && !text.empty() ? FindGuiFont(element->GetManager()->GetGraphics(), fontName, "Description") : nullptr;
}

// The height the text takes wrapped at the box's width, not the height of the box.
int MeasuredTextHeight(const CGuiObject* element)
{
	// A missing element, an empty text or an unknown font leaves the height at 0, so it adds
	// nothing to a sum.
	constexpr int UNBOUNDED_HEIGHT = 10000;
	std::string text;
	int width = 0;
	CFont* font = TextBoxContent(element, text, width);
	std::uint16_t measuredWidth = 0;
	std::uint16_t measuredHeight = 0;
	if (font != nullptr)
		font->MeasureText(text, width, UNBOUNDED_HEIGHT, STextPair{}, measuredWidth, measuredHeight);
	return measuredHeight;
}
}

CDiplomaticRequestDialog::CDiplomaticRequestDialog(CViewContext& context, const CDiplomaticAction& action,
	const std::string& windowType, ERule rule)
	: CDiplomacyDialog(context, windowType)
	, m_Action(action.Clone())
	, m_Rule(rule)
{
	if (CGuiControl* agree = GetAgreeButton())
		agree->ClearShortcut();
}

// Defined here because the header only declares CDiplomaticAction, and the unique_ptr needs the
// complete type to delete it.
CDiplomaticRequestDialog::~CDiplomaticRequestDialog() = default;

void CDiplomaticRequestDialog::Answer(int stage)
{
	// The stage is set before the command is made, so that the command is made from an answered
	// copy. Finish comes last, and from then on the request no longer counts as awaiting an
	// answer.
	m_Action->SetAnswer(stage);
	GetContext().PostCommand(m_Action->MakeCommand());
	Finish();
}

void CDiplomaticRequestDialog::OnAgree()
{
	Answer(CDiplomaticAction::ANSWER_ACCEPTED);
}

void CDiplomaticRequestDialog::OnDecline()
{
	Answer(CDiplomaticAction::ANSWER_DECLINED);
}

void CDiplomaticRequestDialog::Lapse()
{
	DeclineSaying(LAPSED_MESSAGE);
}

bool CDiplomaticRequestDialog::IsCopysNotice(const CMessageValue& news) const
{
	// Matches what DeclineSaying puts into its message: the type, the actor as the second country
	// and the title under "REQUEST". A change to one of the two methods needs the same change in
	// the other. The news must have a type, which CloseNotices checks before it calls the
	// condition.
	const std::string& type = news.GetType()->GetName();
	return (type == LAPSED_MESSAGE || type == VOID_MESSAGE) && news.GetSecondCountry() == m_Action->GetActor() &&
		news.GetParameters().GetValue("REQUEST") == m_Action->GetTitle();
}

void CDiplomaticRequestDialog::CloseNotices(const std::function<bool(const CMessageValue&)>& closes) const
{
	for (CPopup* popup : GetContext().GetState().GetPopups())
	{
		const auto* notice = dynamic_cast<const CMessagePopup*>(popup);
		if (notice != nullptr && !popup->IsClosed() && notice->GetMessage().GetType() != nullptr && closes(notice->GetMessage()))
			popup->Close();
	}
}

void CDiplomaticRequestDialog::DeclineSaying(const char* messageType)
{
	// The refusal is posted before anything is announced, so it stands even when there is no
	// message handler and the method returns early.
	OnDecline();
	const CDate asked = m_Action->GetDate();
	// Only strictly older news closes: for a request dated 10 March, a notice of 9 March goes and
	// one of 10 March stays.
	CloseNotices([&asked](const CMessageValue& news) { return news.GetDate() < asked; });
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	if (handler == nullptr)
		return;
	CMessageParameterList parameters;
	parameters.Add("ACTOR", m_Action->GetActor().GetName());
	parameters.Add("REQUEST", m_Action->GetTitle());
	handler->DisplayMessage(CMessageValue(handler->GetMessageType(messageType), parameters, m_Action->GetRecipient(), 0,
		nullptr, m_Action->GetActor(), 0, std::string()));
}

bool CDiplomaticRequestDialog::IsPastItsTime() const
{
	// The deadline day itself still counts as in time: a request of 5 March has its deadline on 5
	// May and is late from 6 May.
	CDate deadline = m_Action->GetDate();
	deadline.AddMonths(LAPSE_MONTHS);
	return CGameState::GetInstance()->GetDate() > deadline;
}

bool CDiplomaticRequestDialog::HasLostItsGrounds() const
{
	// The actor's country is used without a null check, so IsAwaitingAnswer must have returned
	// true first; both callers see to that. A missing relation counts as no war.
	const CCountry* actor = m_Action->GetActor().GetCountry();
	const CRelation* relation = actor->GetRelation(m_Action->GetRecipient().GetIndex());
	const bool atWar = relation != nullptr && relation->GetWar() != nullptr;
	switch (m_Rule)
	{
	case RULE_RULES:
		return !m_Action->CheckRules();
	case RULE_COALITION:
		return actor->IsInCoalitionWith(m_Action->GetRecipient()) || atWar;
	case RULE_WAR:
		return !atWar;
	case RULE_PLAIN:
		break;
	}
	return false;
}

bool CDiplomaticRequestDialog::IsAwaitingAnswer() const
{
	// An answered request is never answered again, not even when it lapses in the frame it was answered.
	return !IsFinished() && m_Action->GetAnswer() == CDiplomaticAction::ANSWER_PENDING &&
		m_Action->GetActor().GetCountry() != nullptr && m_Action->GetRecipient().GetCountry() != nullptr;
}

void CDiplomaticRequestDialog::AdvanceFrame()
{
	if (!IsAwaitingAnswer())
		return;
	// Time is tested before grounds, so a request that fails on both is reported as lapsed and
	// gets a single message.
	if (IsPastItsTime())
		Lapse();
	else if (HasLostItsGrounds())
		DeclineSaying(VOID_MESSAGE);
	else
		CloseNotices([this](const CMessageValue& news) { return IsCopysNotice(news); });
}

bool CDiplomaticRequestDialog::IsValid() const
{
	// The order matters: the first test shields HasLostItsGrounds from a country that is gone.
	return IsAwaitingAnswer() && !IsPastItsTime() && !HasLostItsGrounds();
}

bool CDiplomaticRequestDialog::IsOpenRequest(const char* notOpenLine) const
{
	if (m_Action->GetAnswer() == CDiplomaticAction::ANSWER_PENDING)
		return true;
	if (notOpenLine != nullptr)
		CLog("diplomacydialogs", __LINE__, LOG_ERROR) << notOpenLine << std::endl;
	return false;
}

void CDiplomaticRequestDialog::SetRequestShields(bool leftStar, bool rightStar)
{
	if (CDialogWindow* window = GetWindow())
	{
		window->SetLeftShield(m_Action->GetActor(), leftStar);
		window->SetRightShield(m_Action->GetRecipient(), rightStar);
	}
}

void CDiplomaticRequestDialog::SetRequestTexts(const std::string& description)
{
	SetTitle(m_Action->GetTitle());
	SetDescription(description);
	if (CDialogWindow* window = GetWindow())
	{
		window->SetAgreeText(Localise("ACCEPT"));
		window->SetDeclineText(Localise("DECLINE"));
	}
}

void CDiplomaticRequestDialog::Fill(const char* notOpenLine, const std::function<std::string()>& describe)
{
	// For a request already answered the describing function is not called, yet the window is
	// still sized for whatever text it holds.
	if (IsOpenRequest(notOpenLine))
	{
		SetRequestShields(false, false);
		SetRequestTexts(describe());
	}
	GrowForText(GetTextHeight(), GROWTH_LIMIT);
}

int CDiplomaticRequestDialog::RoomBelow(const CDialogWindow& window)
{
	// With no manager or no known screen height the room counts as unlimited, so nothing is cut.
	// On a screen 768 high, a window at 100 that is 500 high has 768 - 8 - 100 - 500 = 160 left.
	// The result is negative once the window reaches into the margin.
	const CGuiManager* gui = window.GetManager();
	if (gui == nullptr || gui->GetScreenSize().y <= 0)
		return std::numeric_limits<int>::max();
	return gui->GetScreenSize().y - SCREEN_MARGIN - GetElementScreenPosition(window).y - window.GetSize().y;
}

void CDiplomaticRequestDialog::CutDescription(int height)
{
	CDialogWindow* window = GetWindow();
	std::string description;
	int width = 0;
	CFont* font = window != nullptr ? TextBoxContent(FindElement(*window, "Description"), description, width) : nullptr;
	// Also guards the division by the line height below.
	if (font == nullptr || font->GetLineHeight() <= 0)
		return;
	const std::vector<SWrappedLine> lines = WrapTextLines(description, width, *font, false);
	// Whole lines only: a height of 340 with lines of 18 keeps 18 of them. At least one line
	// stays, however small the height.
	const std::size_t kept = static_cast<std::size_t>(std::max(height / font->GetLineHeight(), 1));
	if (lines.size() <= kept)
		return;
	std::string text;
	for (std::size_t index = 0; index < kept; ++index)
		text += lines[index].text;
	// Trailing breaks, spaces and commas go, so that the mark follows a word: "the war, " becomes
	// "the war ...".
	while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == ','))
		text.pop_back();
	SetDescription(text + CUT_MARK);
}

int CDiplomaticRequestDialog::GetTextHeight() const
{
	const CDialogWindow* window = GetWindow();
	if (window == nullptr)
		return 0;
	return MeasuredTextHeight(FindElement(*window, "Title")) + MeasuredTextHeight(FindElement(*window, "Description"));
}

void CDiplomaticRequestDialog::GrowForText(int textHeight, int limit)
{
	CDialogWindow* window = GetWindow();
	// A height equal to the limit changes nothing: with a limit of 400, growth starts at 401.
	if (window == nullptr || textHeight <= limit)
		return;
	const CGuiObject* description = FindElement(*window, "Description");
	const CGuiObject* agree = window->FindButton("AgreeButton");
	// The buttons move down at least as far as the description reaches; a description that would take them past the
	// screen's bottom edge is cut to the room left there, so that it never runs under the buttons.
	int growth = textHeight - GROWTH_BASE;
	// How far the description's lower end lies below the top of the agree button, negative when it
	// ends above it. A description at 120 that is 420 high, with the button at 300, gives 240; a
	// text height of 450 asks for 450 - 170 = 280, so the growth is 280.
	const int reach = description != nullptr && agree != nullptr
		? description->GetPosition().y + MeasuredTextHeight(description) - agree->GetPosition().y
		: 0;
	growth = std::max(growth, reach);
	// Both calls of RoomBelow must come before SetSize, since it subtracts the window's current
	// height. With 160 left, the reach of 240 is too much and the growth becomes 160; the floor of
	// 0 keeps the window from shrinking.
	const bool cut = reach > RoomBelow(*window);
	if (cut)
		growth = std::max(RoomBelow(*window), 0);
	const SPoint size = window->GetSize();
	window->SetSize(SPoint{size.x, size.y + growth});
	for (const char* name : REQUEST_BUTTONS)
	{
		if (auto* button = dynamic_cast<CGuiControl*>(window->FindButton(name)))
		{
			const SPoint at = button->GetPosition();
			button->SetPosition(SPoint{at.x, at.y + growth});
		}
	}
	// Runs after the buttons have moved, because the height is taken from the button's new place:
	// 300 + 160 - 120 = 340 in the same example.
	if (cut && description != nullptr && agree != nullptr)
		CutDescription(agree->GetPosition().y - description->GetPosition().y);
}
