/*
 * Fills the country detail window with one country's ruler and figures. Draw looks up the window
 * and the selected country, then writes texts through RulerSetText, which finds controls by name,
 * and passes the portrait icon to SetRulerPortrait. FigureLines builds its pairs of control name
 * and text from a local table, so a new figure needs a row there and a control of that name in the
 * window. Apart from the set of portraits already reported missing, the code keeps nothing between
 * draws.
 */
#include "dialogs/LedgerRulerBox.h"

#include <filesystem>
#include <set>

#include "application/Idler.h"
#include "core/Log.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "country/Monarch.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/ViewContext.h"
#include "graphics/Graphics.h"
#include "graphics/SpriteType.h"
#include "graphics/TextureSprite.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/TextBox.h"
#include "military/UnitList.h"
#include "rules/DirectorySettings.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"
#include "script/ValueText.h"

namespace
{
// The hex escapes end before G and R because neither is a hex digit; a mark letter from A to F
// would be read as part of the number.
const char* const RULER_GREEN = "\xA7G";
const char* const RULER_RED = "\xA7R";

int RulerWhole(CFixedPoint value)
{
	// Raw values count thousandths, and the division cuts toward zero: 1999 gives 1 and -1999
	// gives -1.
	return value.GetRaw() / 1000;
}

// A type listed twice would be counted twice.
int RulerCount(const CUnitList& units, std::initializer_list<int> types)
{
	int count = 0;
	for (int type : types)
		count += units.CountSubUnitsOfType(type);
	return count;
}

void RulerSetText(CFixedWindow& window, const std::string& name, const std::string& text)
{
	// A name the window lacks, or a control of another class, is passed over silently, so one
	// figure list can serve windows that show only part of it.
	CGuiObject* control = window.FindChild(name);
	if (auto* plain = dynamic_cast<CTextBox*>(control))
		plain->SetText(text);
	else if (auto* instant = dynamic_cast<CInstantTextBox*>(control))
		instant->SetText(text);
}

// A missing portrait is told once per file: the detail page is drawn every time it opens.
void RulerReportMissing(const std::string& path)
{
	// The set lasts as long as the program runs, and insert reports true just for a path it did
	// not yet hold.
	static std::set<std::string> reported;
	if (reported.insert(path).second)
		CLog("ledger", __LINE__, LOG_ERROR) << "The ledger finds no portrait " << path << "; the default portrait is shown" << std::endl;
}
}

std::string CLedgerRulerBox::FigureText(const char* labelKey, int value, const std::string& colour)
{
	return Localise(labelKey) + ": " + FormatAbbreviatedColoured(value, colour, "", colour.empty());
}

std::vector<std::pair<std::string, std::string>> CLedgerRulerBox::FigureLines(const CCountry& country)
{
	const CUnitList& units = country.GetUnits();
	const CLedger& ledger = country.GetLedger();
	// These stay fixed-point so that the balance is cut after the subtraction. Income 10.200 and
	// expenses 5.900 show as 10 and 5, but the balance is 4.300 and shows as 4, not 5.
	const CFixedPoint income = ledger.GetLastMonthIncome()[INCOME_TOTAL];
	const CFixedPoint expenses = ledger.GetLastMonthExpense()[EXPENSE_TOTAL];
	const struct
	{
		const char* name;
		const char* label;
		int value;
		// An empty mark, as the balance has, makes FigureText colour the value by its sign.
		const char* colour;
	} lines[] = {
		{"troop_count_infantry", "TYPE_INFANTRY",
			RulerCount(units, {SUBUNIT_GUARD, SUBUNIT_INFANTRY, SUBUNIT_MILITIA, SUBUNIT_LIGHT_INFANTRY}), RULER_GREEN},
		{"troop_count_cavalry", "TYPE_CAVALRY", RulerCount(units, {SUBUNIT_CAVALRY}), RULER_GREEN},
		{"troop_count_artillery", "TYPE_ARTILLERY", RulerCount(units, {SUBUNIT_ARTILLERY}), RULER_GREEN},
		{"troop_count_service", "TYPE_SERVICE", RulerCount(units, {SUBUNIT_SERVICE}), RULER_GREEN},
		{"troop_count_battle_ships", "LEDGER_WAR_SHIPS", RulerCount(units, {SUBUNIT_BIG_SHIP, SUBUNIT_LIGHT_SHIP, SUBUNIT_GALLEY}), RULER_GREEN},
		{"troop_count_transports", "LEDGER_TRANSPORTS", RulerCount(units, {SUBUNIT_TRANSPORT}), RULER_GREEN},
		{"total_manpower", "LEDGER_TOTAL_MANPOWER", RulerWhole(country.GetManpower()), RULER_GREEN},
		{"monthly_manpower", "LEDGER_MANPOWER_MONTHLY_GAIN", RulerWhole(ledger.GetLastMonthManpowerGain()), RULER_GREEN},
		{"total_treasury", "LO_TREASURY", RulerWhole(country.GetTreasury()), RULER_GREEN},
		{"monthly_income", "LO_INCOME", RulerWhole(income), RULER_GREEN},
		{"monthly_expenses", "LO_EXPENSES", RulerWhole(expenses), RULER_RED},
		{"monthly_balance", "LO_BALANCE", RulerWhole(income - expenses), ""},
	};
	std::vector<std::pair<std::string, std::string>> texts;
	for (const auto& line : lines)
		texts.emplace_back(line.name, FigureText(line.label, line.value, line.colour));
	return texts;
}

std::string CLedgerRulerBox::PortraitFile(const CCountry& country)
{
	const std::string& picture = country.GetMonarch().GetMonarchPicture();
	// The parentheses are needed because + binds tighter than the conditional. A country tagged
	// ABC without a picture gives "/portraits/ABC_King.tga".
	return "/portraits/" + (picture.empty() ? country.GetTag().GetText() + "_King" : picture) + ".tga";
}

void CLedgerRulerBox::SetRulerPortrait(const CCountry& country, CIcon& icon)
{
	CGraphics& graphics = icon.GetManager()->GetGraphics();
	auto* sprite = dynamic_cast<CSpriteType*>(graphics.GetSpriteType(PORTRAIT_SPRITE));
	// Without the sprite type there is no default to fall back on, so the icon keeps what it
	// showed.
	if (sprite == nullptr)
		return;
	const std::string file = PortraitFile(country);
	// A picture name from a save or a mod never leaves the portraits folder: such a name shows the default portrait.
	const bool plain = CLedgerControls::IsPlainName(file.substr(std::string("/portraits/").size()));
	const std::string path = plain ? CDirectorySettings::GetCurrent().GetFilePath(CONTENT_GFX, file) : std::string();
	// With an error code the file check returns false on a file system error instead of throwing.
	std::error_code error;
	// This only reports. The sprite below is made in either case, with an empty path for a refused
	// name, which is why the report then names the file.
	if (!plain || !std::filesystem::is_regular_file(path, error))
		RulerReportMissing(plain ? path : file);
	// Width goes in the low 16 bits and height in the high 16: 1920 by 1080 gives 0x04380780. The
	// mask keeps the width out of the height's half.
	const auto screen = static_cast<uint32_t>(graphics.GetScreenWidth() & 0xFFFF) | static_cast<uint32_t>(graphics.GetScreenHeight()) << 16;
	icon.SetSpriteObject(new CTextureSprite(screen, path, *sprite, graphics));
	icon.Show();
}

void CLedgerRulerBox::Draw(CLedgerInterface& ledger)
{
	CFixedWindow* window = ledger.GetBoxWindow(-1, -1);
	const CCountry* country = ledger.GetSelectedCountry().GetCountry();
	// With no country the window's texts and portrait stay as they were.
	if (window == nullptr || country == nullptr)
		return;
	if (auto* shield = dynamic_cast<CGuiControl*>(window->FindChild("leader_shield")))
		ledger.GetContext().GetState().BindCountryShield(*shield, country->GetTag().GetIndex());
	RulerSetText(*window, "administration_type", country->GetGovernmentName());
	if (auto* portrait = dynamic_cast<CIcon*>(window->Find(GUI_KIND_ICON, "ruler_portrait")))
		SetRulerPortrait(*country, *portrait);
	RulerSetText(*window, "ruler_title", country->GetRulerTitle());
	RulerSetText(*window, "ruler_name", country->GetMonarch().GetName());
	for (const auto& [name, text] : FigureLines(*country))
		RulerSetText(*window, name, text);
}
