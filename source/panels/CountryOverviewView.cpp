/*
 * Binds the overview tab to its windows and fills it from the player's country. BindControls looks
 * up the main window and its two pages, dominance and decisions, and hooks the buttons to
 * callbacks held by the view; the other methods work on those stored pointers. Refresh then takes
 * the country through the header, the modifier box, the dominance lists and the decisions. Two
 * flags record the open page and decide where tooltips are searched. The number of decisions found
 * by the last fill controls, through Update, whether that page can be opened by its button.
 */
#include "panels/CountryOverviewView.h"

#include "application/Idler.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "country/Government.h"
#include "country/Monarch.h"
#include "dialogs/ViewContext.h"
#include "graphics/Graphics.h"
#include "graphics/TextureSprite.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "panels/DominanceProvinceEntry.h"
#include "panels/ViewHelpers.h"
#include "rules/DirectorySettings.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"

namespace
{
	void SetOverviewButtonFrame(const CFixedWindow* window, const char* name, int frame)
	{
		if (auto* button = window != nullptr ? dynamic_cast<CGuiButton*>(FindElement(*window, name)) : nullptr)
			button->SetFrame(frame);
	}

	// The control keeps being served by the handler passed in, so the handlers used here are
	// members that live as long as the view. A missing window or control is skipped.
	void ConnectOverviewButton(const CFixedWindow* window, const char* name, CGuiEventHandler& handler)
	{
		if (auto* button = window != nullptr ? dynamic_cast<CGuiControl*>(FindElement(*window, name)) : nullptr)
			button->Connect(&handler);
	}
}

CCountryOverviewView::CCountryOverviewView(CViewContext& context)
	: CView(context, "countryoverviewview")
	, m_DominancePageCallback(this, &CCountryOverviewView::ShowDominancePage)
	, m_DecisionsPageCallback(this, &CCountryOverviewView::ShowDecisionsPage)
	, m_NavalByNameCallback(this, &CCountryOverviewView::SortNavalByName)
	, m_NavalByControllerCallback(this, &CCountryOverviewView::SortNavalByController)
	, m_LandByNameCallback(this, &CCountryOverviewView::SortLandByName)
	, m_LandByControllerCallback(this, &CCountryOverviewView::SortLandByController)
{
	// The callbacks are built in the initialiser list, so they are ready before their addresses
	// are handed to the buttons here.
	BindControls();
}

void CCountryOverviewView::BindControls()
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	// The tab starts hidden, and stays so until it is shown from elsewhere.
	window->Hide();
	m_MainWindow = window->GetSubWindow("countryoverviewmainwindow");
	// Both pages are children of the main window; without it they stay null and the helpers below
	// do nothing.
	m_DominanceWindow = m_MainWindow != nullptr ? m_MainWindow->GetSubWindow("dominance_window") : nullptr;
	m_DecisionsWindow = m_MainWindow != nullptr ? m_MainWindow->GetSubWindow("decisions_window") : nullptr;
	ConnectOverviewButton(m_MainWindow, "dominance_button", m_DominancePageCallback);
	ConnectOverviewButton(m_MainWindow, "decisions_button", m_DecisionsPageCallback);
	// Makes dominance the starting page, together with hiding the decisions window further down.
	SetPageButtons(true);
	ConnectOverviewButton(m_DominanceWindow, "l_sort_province_name", m_LandByNameCallback);
	ConnectOverviewButton(m_DominanceWindow, "l_sort_owner", m_LandByControllerCallback);
	ConnectOverviewButton(m_DominanceWindow, "n_sort_province_name", m_NavalByNameCallback);
	ConnectOverviewButton(m_DominanceWindow, "n_sort_owner", m_NavalByControllerCallback);
	ShowOrHideElement(m_DecisionsWindow, false);
	m_DecisionScope.SetCountry(GetContext().GetPlayerTag());
	window->SetScope("country_view");
}

// Frame 2 marks the button of the open page and frame 1 the other. The two flags are set here as
// opposites, so after this call exactly one page counts as open for GetListTooltip.
void CCountryOverviewView::SetPageButtons(bool dominancePage)
{
	SetOverviewButtonFrame(m_MainWindow, "dominance_button", dominancePage ? 2 : 1);
	SetOverviewButtonFrame(m_MainWindow, "decisions_button", dominancePage ? 1 : 2);
	m_DominancePage = dominancePage;
	m_DecisionsPage = !dominancePage;
}

void CCountryOverviewView::ShowDominancePage()
{
	ShowOrHideElement(m_DominanceWindow, true);
	ShowOrHideElement(m_DecisionsWindow, false);
	SetPageButtons(true);
}

void CCountryOverviewView::ShowDecisionsPage()
{
	ShowOrHideElement(m_DominanceWindow, false);
	ShowOrHideElement(m_DecisionsWindow, true);
	SetPageButtons(false);
	// Filled again on opening, so the player sees which decisions are allowed now and not at the
	// last Refresh.
	FillDecisionsList();
}

// Page 0 is dominance and page 1 decisions; any other number leaves the current page open.
void CCountryOverviewView::SelectPage(int page)
{
	if (page == 0)
		ShowDominancePage();
	else if (page == 1)
		ShowDecisionsPage();
}

void CCountryOverviewView::Refresh()
{
	CCountry* country = GetContext().GetPlayerTag().GetCountry();
	// Set before the early return and before FillDecisionsList, which tests each decision against
	// this scope. The player's tag may have changed since BindControls.
	m_DecisionScope.SetCountry(GetContext().GetPlayerTag());
	if (country == nullptr || m_MainWindow == nullptr)
		return;
	RefreshHeader(*country);
	FillModifiersBox(*country);
	FillDominanceLists(*country);
	FillDecisionsList();
}

// Expects m_MainWindow to be present; Refresh tests it before calling.
void CCountryOverviewView::RefreshHeader(const CCountry& country)
{
	const CMonarch& monarch = country.GetMonarch();
	SetElementText(FindElement(*m_MainWindow, "country_name"), country.GetName());
	SetElementText(FindElement(*m_MainWindow, "goverment_type"), country.GetGovernmentName());
	SetElementText(FindElement(*m_MainWindow, "ruler_name"), monarch.GetName());
	ShowPortrait(country);
	const std::pair<const char*, int> skills[] = {
		{"administration_skill", monarch.GetADM()}, {"diplomatic_skill", monarch.GetDIP()}, {"military_skill", monarch.GetMIL()}};
	for (const auto& [name, value] : skills)
		if (auto* icon = dynamic_cast<CIcon*>(FindElement(*m_MainWindow, name)))
			icon->SetFrame(CIdler::GetSkillIconFrame(value + 1));
}

// Builds the path from the monarch's own picture if its name is plain, otherwise from the country
// tag: a tag of ABC gives /portraits/ABC_King.tga.
std::string CCountryOverviewView::GetPortraitFile(const CCountry& country)
{
	const std::string& picture = country.GetMonarch().GetMonarchPicture();
	const std::string name = IsPlainPictureName(picture) ? picture : country.GetTag().GetText() + "_King";
	const std::string file = "/portraits/" + name + ".tga";
	const CDirectorySettings* settings = CDirectorySettings::GetInstance();
	// Without directory settings the path falls back to the gfx folder relative to the working
	// directory.
	return settings != nullptr ? settings->GetFilePath(CONTENT_GFX, file) : "gfx" + file;
}

// Loads a texture only when the file differs from the one shown, which spares a reload on each
// Refresh.
void CCountryOverviewView::ShowPortrait(const CCountry& country)
{
	auto* icon = dynamic_cast<CIcon*>(FindElement(*m_MainWindow, "ruler_portrait"));
	if (icon == nullptr)
		return;
	const std::string file = GetPortraitFile(country);
	const auto* shown = dynamic_cast<const CTextureSprite*>(icon->GetSpriteObject());
	const bool same = shown != nullptr && shown->GetTextureFile() == file;
	// The test for the same file comes first and skips the load. If a needed load fails, the icon
	// is not shown by this call and keeps the visibility it had.
	if (same || SetTexturePicture(icon, file, "GFX_CMN_King", GetContext().GetGui().GetGraphics()))
		icon->Show();
}

void CCountryOverviewView::Update()
{
	// Tied to the count from the last FillDecisionsList, so the button follows the list without
	// testing the decisions again on each update.
	if (m_MainWindow != nullptr)
		SetButtonEnabled(FindElement(*m_MainWindow, "decisions_button"), m_DecisionCount >= 1);
}

// Each skill gives its value as the text and the monarch's own text as the description. An unknown
// name returns an empty tooltip.
CTooltipInfo CCountryOverviewView::GetSkillTooltip(const std::string& name, const CCountry& country) const
{
	CTooltipInfo info;
	const CMonarch& monarch = country.GetMonarch();
	if (name == "administration_skill")
	{
		info.text = Localise1Text("COURT_ADM", "VALUE", monarch.GetADM());
		info.description = monarch.GetADMText();
	}
	else if (name == "military_skill")
	{
		info.text = Localise1Text("COURT_MIL", "VALUE", monarch.GetMIL());
		info.description = monarch.GetMILText();
	}
	else if (name == "diplomatic_skill")
	{
		info.text = Localise1Text("COURT_DIP", "VALUE", monarch.GetDIP());
		const CFixedPoint impact = country.GetModifier().GetValue(MODIFIER_DIPLOMATIC_SKILL);
		// The country's modifier is mentioned just when it is not zero. The raw value counts
		// thousandths and the division drops the rest, so 2000 and 2500 both read as 2, while the
		// breakdown below is given with 2 decimals.
		if (impact.GetRaw() != 0)
			info.text += "\n" + Localise1("DIPLO_SKILL_IMPACT", "VALUE", std::to_string(impact.GetRaw() / 1000)) + "\n" +
				country.GetModifier().GetKeyBreakdownText(MODIFIER_DIPLOMATIC_SKILL, CFixedPoint(1), 2, -1, true);
		info.description = monarch.GetDIPText();
	}
	return info;
}

CTooltipInfo CCountryOverviewView::GetTooltip(const CGuiObject& element)
{
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	if (country == nullptr)
		return CTooltipInfo();
	// The element's type name chooses the tooltip, so these names must match those in the window
	// layout.
	const std::string name = element.GetTypeName();
	if (name == "administration_skill" || name == "diplomatic_skill" || name == "military_skill")
		return GetSkillTooltip(name, *country);
	CTooltipInfo info;
	if (name == "ruler_name")
	{
		const CMonarch& monarch = country->GetMonarch();
		info.text = monarch.GetName();
		info.description = monarch.GetADMText() + monarch.GetDIPText() + monarch.GetMILText();
	}
	else if (name == "goverment_type" && country->GetGovernment() != nullptr)
		info.text = country->GetGovernment()->GetTooltip(country->GetTag());
	else
		info = GetListTooltip(element);
	return info;
}
