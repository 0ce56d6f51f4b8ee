/*
 * Builds the bar's window and fills its named controls from one set of values. Update gathers the
 * values with Collect and passes them to Fill, which needs no game state unless a dominant country
 * changes. Most texts and frames are set again on every call, while the date, the sun and the
 * shields are touched only when they differ from what was last shown. OnReload replaces the window
 * and forgets those remembered values, so the next Fill writes them into the new one. A control
 * missing from the interface file is skipped, and without a window the bar does nothing.
 */
#include "application/TopBar.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/TextBox.h"
#include "map/Province.h"
#include "maprender/MaskedShieldObject.h"
#include "military/SubUnit.h"
#include "rules/Culture.h"
#include "rules/DateTexts.h"

namespace
{
const char* const TOPBAR_FILE = "interface/topbar.gui";
constexpr int TOPBAR_FIRST_SUN_HOUR = 6;
// The colour codes of the bar's texts: the section sign and a letter.
const char* const TOPBAR_PLAIN = "\xA7" "b";
// The escape and the letter stay separate literals: joined, the b of the plain code would be read
// as a further hex digit of the escape.
const char* const TOPBAR_RED = "\xA7" "R";
const char* const TOPBAR_GREEN = "\xA7" "G";
const char* const TOPBAR_GREY = "\xA7" "g";
constexpr int TOPBAR_FULL_DIPLOMATS = 5;

// Raw values count thousandths, and the division cuts towards zero: 12750 gives 12 and -500 gives
// 0.
int TopBarWhole(CFixedPoint value)
{
	return value.GetRaw() / 1000;
}
}

CTopBar::CTopBar(CGuiManager& gui, ShieldAction onShield, BuiltAction onBuilt)
	: CFileReloadListener(TOPBAR_FILE)
	, m_Gui(gui)
	, m_OnShield(std::move(onShield))
	, m_OnBuilt(std::move(onBuilt))
	, m_ShownDate(-1)
	, m_Land{"LandDominant_shield", "LandDominant_no_country", "NEW_LAND_DOMINANCE", CCountryTag("XXX", -1)}
	, m_Naval{"NavDominant_shield", "NavDominant_no_country", "NEW_NAVAL_DOMINANCE", CCountryTag("XXX", -1)}
{
	// This runs m_OnBuilt before the constructor has returned, so the callback must work with the
	// window it is handed rather than with the bar.
	OnReload();
}

CTopBar::~CTopBar()
{
	// The window is given up here, before the members are destroyed and with them the handlers
	// connected to its shields.
	if (m_Window == nullptr)
		return;
	m_Window->Hide();
	m_Window->Release();
}

bool CTopBar::OnReload()
{
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		m_Window->Release();
		m_Window = nullptr;
	}
	// The handlers may go only after the old window has been released, since its shields were
	// connected to them.
	m_ShieldHandlers.clear();
	m_ShieldCountries.clear();
	if (m_Gui.FindType(WINDOW_TYPE) != nullptr)
		m_Window = m_Gui.CreateWindow(WINDOW_TYPE);
	if (m_Window != nullptr)
	{
		// The bar runs along the whole top of the screen.
		m_Window->SpanScreen(true, false);
		BindShields();
	}
	// The rebuilt window shows every shield again at the next update.
	m_Land.shown = CCountryTag("XXX", -1);
	m_Naval.shown = CCountryTag("XXX", -1);
	// The diplomat count is deliberately not among the values reset, so a reload alone does not
	// set the icon blinking.
	m_ShownDate = CDate(-1);
	// The callback also runs when no window could be built, and must then accept null.
	if (m_OnBuilt)
		m_OnBuilt(m_Window);
	Show();
	return true;
}

void CTopBar::Show()
{
	if (m_Window != nullptr)
		m_Window->Show();
}

void CTopBar::BringToFront()
{
	if (m_Window != nullptr)
		m_Window->BringToFront();
}

int CTopBar::SunFrame(const CDate& date)
{
	return date.GetHourOfDay() - TOPBAR_FIRST_SUN_HOUR;
}

std::string CTopBar::PrestigeText(CFixedPoint prestige)
{
	// The colour follows the truncated number, so a prestige of -0.4 shows as a plain 0, not a red
	// one.
	const int whole = TopBarWhole(prestige);
	return std::string(whole < 0 ? TOPBAR_RED : TOPBAR_PLAIN) + std::to_string(whole);
}

std::string CTopBar::WarExhaustionText(CFixedPoint exhaustion)
{
	return FixedPointToDisplayString(exhaustion, 2);
}

std::string CTopBar::DiplomatText(int diplomats)
{
	const char* colour = TOPBAR_PLAIN;
	if (diplomats == TOPBAR_FULL_DIPLOMATS)
		colour = TOPBAR_GREEN;
	else if (diplomats <= 0 || diplomats > TOPBAR_FULL_DIPLOMATS)
		colour = TOPBAR_GREY;
	return std::string(colour) + std::to_string(diplomats) + TOPBAR_PLAIN;
}

int CTopBar::SpeedFrame(int speed, bool paused)
{
	return paused ? 1 : speed + 2;
}

int CTopBar::ProgressFrame(CFixedPoint progress)
{
	// The product is taken in 64 bits because a raw value above 21474 would overflow 32. For 0.456
	// the raw 456 becomes 45600000, then 45600, then frame 45.
	return static_cast<int>(static_cast<std::int64_t>(100000) * progress.GetRaw() / 1000 / 1000);
}

void CTopBar::SetText(const char* name, const std::string& text) const
{
	if (auto* box = dynamic_cast<CTextBox*>(m_Window->Find(GUI_KIND_TEXTBOX, name)))
		box->SetText(text);
}

void CTopBar::SetFrame(const char* name, int frame) const
{
	if (auto* icon = dynamic_cast<CIcon*>(m_Window->Find(GUI_KIND_ICON, name)))
		icon->SetFrame(frame);
}

void CTopBar::ShowShield(const char* name, const CCountryTag& country)
{
	auto* shield = dynamic_cast<CGuiControl*>(m_Window->FindChild(name));
	// Returning before the country is recorded means UpdateNation tries a missing player shield
	// again on the next Fill.
	if (shield == nullptr)
		return;
	// Undoes the HideAndHold with which UpdateDominance puts a shield away while no country is
	// dominant.
	shield->ReleaseHold();
	shield->Show();
	CMaskedShieldObject::ShowFlagOn(shield, country.GetIndex());
	m_ShieldCountries[name] = country;
}

void CTopBar::BindShields()
{
	for (const char* name : {"player_shield", m_Land.shield, m_Naval.shield})
	{
		auto* shield = dynamic_cast<CGuiControl*>(m_Window->FindChild(name));
		if (shield == nullptr)
			continue;
		// The handler holds its own copy of the name and looks the country up at the click, so it
		// follows later changes without being connected again.
		const std::string key = name;
		m_ShieldHandlers.push_back(std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = [this, key] {
			if (m_OnShield)
				m_OnShield(m_ShieldCountries[key]);
		}}));
		shield->Connect(m_ShieldHandlers.back().get());
	}
}

CTopBar::SValues CTopBar::Collect(const CCountryTag& player, bool paused)
{
	const CGameState* state = CGameState::GetInstance();
	SValues values;
	values.date = state->GetDate();
	values.player = player;
	values.landDominant = state->GetLandDominantTag();
	values.navalDominant = state->GetNavalDominantTag();
	values.speed = state->GetSpeed();
	values.paused = paused;
	// Index 0 stands for no country: the nation's name and figures then keep their defaults, while
	// date, speed and dominant countries are still filled.
	if (const CCountry* country = player.GetIndex() != 0 ? player.GetCountry() : nullptr)
	{
		values.nation = player.GetName();
		values.landProgress = country->GetLandDominance();
		values.navalProgress = country->GetNavalDominance();
		values.treasury = country->GetTreasury();
		values.manpower = country->GetManpower();
		values.prestige = country->GetPrestige();
		values.warExhaustion = country->GetWarExhaustion();
		values.diplomats = country->GetEnvoys(0);
	}
	return values;
}

void CTopBar::Update(const CCountryTag& player, bool paused, float seconds)
{
	if (m_Window != nullptr)
		Fill(Collect(player, paused), seconds);
}

void CTopBar::Fill(const SValues& values, float seconds)
{
	if (m_Window == nullptr)
		return;
	UpdateDate(values.date);
	UpdateNation(values.player, values.nation);
	UpdateDominance(m_Land, values.landDominant, values.player);
	UpdateDominance(m_Naval, values.navalDominant, values.player);
	SetFrame("NavDominant_progress", ProgressFrame(values.navalProgress));
	SetFrame("LandDominant_progress", ProgressFrame(values.landProgress));
	SetText("text_gold", std::to_string(TopBarWhole(values.treasury)));
	SetText("text_manpower", FormatStrength(values.manpower));
	SetText("text_prestige", PrestigeText(values.prestige));
	SetText("text_warExhaustion", WarExhaustionText(values.warExhaustion));
	UpdateDiplomats(TopBarWhole(values.diplomats), seconds);
	SetFrame("speed_indicator", SpeedFrame(values.speed, values.paused));
	m_Updated = true;
}

void CTopBar::UpdateDate(const CDate& date)
{
	if (date == m_ShownDate)
		return;
	m_ShownDate = date;
	SetText("DateText", DateToShortText(date));
	SetFrame("icon_sun", SunFrame(date));
}

void CTopBar::UpdateNation(const CCountryTag& player, const std::string& nation)
{
	SetText("PlayerNationText", nation);
	if (m_ShieldCountries["player_shield"].GetIndex() != player.GetIndex())
		ShowShield("player_shield", player);
}

void CTopBar::UpdateDominance(SDominance& dominance, const CCountryTag& dominant, const CCountryTag& player)
{
	// The remembered tag starts with index -1, so a first value of 0, meaning no dominant country,
	// still counts as a change and hides the shield.
	if (dominant.GetIndex() == dominance.shown.GetIndex())
		return;
	dominance.shown = dominant;
	auto* shield = dynamic_cast<CGuiControl*>(m_Window->FindChild(dominance.shield));
	auto* none = dynamic_cast<CGuiControl*>(m_Window->Find(GUI_KIND_ICON, dominance.noCountry));
	if (dominant.GetIndex() == 0 || dominant.GetText() == "XXX")
	{
		if (shield != nullptr)
			shield->HideAndHold();
		if (none != nullptr)
		{
			none->ReleaseHold();
			none->Show();
		}
		return;
	}
	ShowShield(dominance.shield, dominant);
	if (none != nullptr)
		none->HideAndHold();
	if (CGameState::GetInstance()->IsGameRunning())
		PostDominanceNews(dominance, dominant, player);
}

void CTopBar::PostDominanceNews(const SDominance& dominance, const CCountryTag& dominant, const CCountryTag& player) const
{
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	CCountry* winner = dominant.GetCountry();
	if (handler == nullptr || winner == nullptr)
		return;
	CMessageParameterList parameters;
	// The text starts from the parameters of the player's country, if there is one. TARGET then
	// carries the winner's culture, empty if it has none, and FROM the winner's name.
	if (CCountry* own = player.GetCountry())
		parameters.Assign(own->GetMessageParameters());
	const CCulture* culture = winner->GetPrimaryCulture();
	parameters.Add("TARGET", culture != nullptr ? culture->GetName() : std::string());
	parameters.Add("FROM", dominant.GetName());
	CProvince* capital = CGameState::GetInstance()->FindProvince(winner->GetCapital());
	const CMessageValue message(handler->GetMessageType(dominance.messageType), parameters, dominant, 0, capital,
		CCountryTag(), 0, std::string());
	handler->DisplayMessage(message);
}

void CTopBar::UpdateDiplomats(int diplomats, float seconds)
{
	SetText("text_diplomats", DiplomatText(diplomats));
	// The shown count starts at -1, so the first Fill would look like a change; m_Updated is still
	// false then and prevents a blink. A change during a blink restarts the two seconds.
	if (m_Updated && diplomats != m_ShownDiplomats)
		m_BlinkStart = seconds;
	m_ShownDiplomats = diplomats;
	if (m_BlinkStart < 0.0f)
		return;
	const float elapsed = seconds - m_BlinkStart;
	if (elapsed >= BLINK_SECONDS)
	{
		m_BlinkStart = -1.0f;
		SetFrame("icon_diplomat", 0);
		return;
	}
	// Even steps show the blink frame: 0.05 seconds in is step 0 and gives frame 2, 0.15 seconds
	// is step 1 and gives frame 0.
	SetFrame("icon_diplomat", static_cast<int>(elapsed / BLINK_STEP_SECONDS) % 2 == 0 ? BLINK_FRAME : 0);
}
