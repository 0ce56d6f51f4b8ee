/*
 * Runs the outliner's two windows, the panel and its configuration, from the number list in the
 * settings. The constructor cleans that list, switches on the categories it names and opens the
 * panel if the marker is there. Open makes headers and rows, which the categories own while the
 * list box only points to them, so rows must leave the list before the categories delete them.
 * Open and Close also add and remove the marker, and closing the configuration window saves the
 * settings.
 */
#include "panels/Outliner.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/VirtualFileSystem.h"
#include "dialogs/ElementLookup.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "panels/OutlinerArmyEntry.h"
#include "panels/OutlinerBuildNavyEntry.h"
#include "panels/OutlinerCombatEntry.h"
#include "panels/OutlinerConfigEntry.h"
#include "panels/OutlinerConstructionEntry.h"
#include "panels/OutlinerEnemySiegeEntry.h"
#include "panels/OutlinerHeaderEntry.h"
#include "panels/OutlinerNavalCombatEntry.h"
#include "panels/OutlinerNavyEntry.h"
#include "panels/OutlinerPlayerEntry.h"
#include "panels/OutlinerProvinceEntry.h"
#include "panels/OutlinerRallyPointEntry.h"
#include "panels/OutlinerSiegeEntry.h"
#include "panels/OutlinerSupplyAreaEntry.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "core/Exception.h"

#include <algorithm>

namespace
{
	// The step the visible list's greatest height is rounded down to, and the room kept under it.
	constexpr int OUTLINER_HEIGHT_STEP = 16;
	constexpr int OUTLINER_FOOT_ROOM = 48;

	// The setting without the numbers that name no category nor the open marker; each dropped one is logged.
	void DropUnknownOutlinerValues(std::vector<int>& setting)
	{
		// 0 is refused because category 0 holds the headers, and 16 passes as the open marker. The
		// constructor relies on this range when it uses the values as indexes.
		const auto unknown = [](int value) { return value < 1 || value > COutliner::OPEN_MARKER; };
		for (int value : setting)
			if (unknown(value))
				CLog("outliner", __LINE__, LOG_VANTOR_ERROR) << "The outliner setting names no category " << value << "; it is dropped" << std::endl;
		std::erase_if(setting, unknown);
	}
}

COutliner::COutliner(CViewContext& context)
	: m_Context(context)
	, m_CloseConfigCallback(this, &COutliner::OnCloseConfiguration)
	, m_ShowConfigCallback(this, &COutliner::ShowConfiguration)
{
	CGuiManager& gui = context.GetGui();
	m_Window = gui.CreateWindow("outliner", context.GetGuiParent());
	const int screenHeight = gui.GetScreenSize().y;
	// The integer division rounds down to a whole step before the foot room comes off: 790 left on
	// the screen gives 49 * 16 = 784, then 736.
	m_MaxListHeight = (screenHeight - NGraphics::OUTLINER_NEGATIVE_SPACE) / OUTLINER_HEIGHT_STEP * OUTLINER_HEIGHT_STEP - OUTLINER_FOOT_ROOM;
	for (int number = 0; number < CATEGORY_COUNT; ++number)
		m_Categories.emplace_back(number);
	m_ConfigWindow = gui.CreateWindow("outliner_configuration", context.GetGuiParent());
	if (m_ConfigWindow != nullptr)
		if (auto* close = dynamic_cast<CGuiControl*>(FindElement(*m_ConfigWindow, "close_button")))
			close->Connect(&m_CloseConfigCallback);
	if (m_Window != nullptr)
	{
		if (const CIconType* foot = FindIconType(*m_Window, "outliner_bottom"))
		{
			m_Bottom = AddIcon(*m_Window, *foot, "bottom", SPoint());
			m_Bottom->Show();
		}
		if (auto* settingsButton = dynamic_cast<CGuiControl*>(FindElement(*m_Window, "outliner_config_button")))
			settingsButton->Connect(&m_ShowConfigCallback);
		m_Window->Hide();
	}
	std::vector<int>& setting = CSettings::GetInstance()->GetOutliner();
	DropUnknownOutlinerValues(setting);
	// Category 10 starts shown whether or not the setting names it; the loop below only switches
	// further ones on.
	m_Categories[10].SetShownAndEnabled(true);
	bool open = false;
	for (int value : setting)
	{
		if (value < OPEN_MARKER)
			m_Categories[static_cast<std::size_t>(value)].SetShownAndEnabled(true);
		else
			open = true;
	}
	BuildConfigurationList(setting);
	if (m_ConfigWindow != nullptr)
		m_ConfigWindow->Hide();
	// Comes last because Open lists the categories switched on above.
	if (open)
		Open();
}

// Unlike Close, this leaves the open marker in the setting, so an outliner made later from it
// opens again.
COutliner::~COutliner()
{
	// The list only lets go of the rows here; the categories own and delete them next. The other
	// order would leave the list with dangling pointers.
	if (CListBox* list = GetList())
		list->RemoveAllItems();
	for (COutlinerCategory& category : m_Categories)
		category.DeleteEntries();
	if (m_ConfigWindow != nullptr)
	{
		// These rows were made with new in BuildConfigurationList and belong to no category, so
		// here the list deletes them itself.
		if (auto* configList = dynamic_cast<CListBox*>(FindElement(*m_ConfigWindow, "outliner_configuration_list")))
			configList->DeleteAllItems();
		m_ConfigWindow->Release();
	}
	if (m_Window != nullptr)
		m_Window->Release();
}

void COutliner::BuildConfigurationList(const std::vector<int>& setting)
{
	auto* list = m_ConfigWindow != nullptr ? dynamic_cast<CListBox*>(FindElement(*m_ConfigWindow, "outliner_configuration_list")) : nullptr;
	if (list == nullptr)
		return;
	// Starts at 1, since the header category is not the player's to choose.
	for (int number = 1; number < CATEGORY_COUNT; ++number)
	{
		const bool checked = std::find(setting.begin(), setting.end(), number) != setting.end();
		list->AddItem(new COutlinerConfigEntry(m_Context, *this, number, checked), true);
	}
}

CListBox* COutliner::GetList() const
{
	return m_Window != nullptr ? dynamic_cast<CListBox*>(FindElement(*m_Window, "outliner_list")) : nullptr;
}

bool COutliner::IsOpen() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

// Expects a closed panel: rows are added to what the categories already hold, and it is Close that
// empties them.
void COutliner::Open()
{
	if (m_Window == nullptr)
		return;
	m_Window->Show();
	std::vector<int>& setting = CSettings::GetInstance()->GetOutliner();
	// Added only when absent, as the constructor also comes here with the marker already in the
	// setting. Close erases a single marker, so a second one would keep the panel marked open.
	if (std::find(setting.begin(), setting.end(), OPEN_MARKER) == setting.end())
		setting.push_back(OPEN_MARKER);
	MakeHeaders();
	const CCollection collection = Collect();
	// The category number is also the index into the collection, so category 3 gets one row for
	// each object in collection[3]. Number 0 is skipped because MakeHeaders has filled it.
	for (COutlinerCategory& category : m_Categories)
		if (category.GetNumber() > 0 && category.IsShown())
			for (const SObject& object : collection[static_cast<std::size_t>(category.GetNumber())])
				category.AddEntry(MakeEntry(category.GetNumber(), object));
	FillList();
}

void COutliner::Close()
{
	std::vector<int>& setting = CSettings::GetInstance()->GetOutliner();
	const auto marker = std::find(setting.begin(), setting.end(), OPEN_MARKER);
	if (marker != setting.end())
		setting.erase(marker);
	if (m_Window != nullptr)
		m_Window->Hide();
	// Runs before the deletion below for the same reason as in the destructor. That loop includes
	// category 0, so the headers go too and FindHeader returns null until the next Open.
	if (CListBox* list = GetList())
		list->RemoveAllItems();
	for (COutlinerCategory& category : m_Categories)
		category.DeleteEntries();
}

void COutliner::ShowConfiguration()
{
	if (m_ConfigWindow != nullptr)
		m_ConfigWindow->Show();
}

void COutliner::OnCloseConfiguration()
{
	// Hidden before the save, so the window closes even when writing fails.
	if (m_ConfigWindow != nullptr)
		m_ConfigWindow->Hide();
	// A user folder that cannot be written costs the saved choice only.
	try
	{
		CSettings::GetInstance()->Save();
	}
	catch (const CException& exception)
	{
		CLog("outliner", __LINE__, LOG_VANTOR_ERROR) << exception.GetText() << std::endl;
	}
}

void COutliner::SetCategoryEnabled(int category, bool enabled)
{
	// Ignores numbers outside 1 to 15; 0 would switch the header category itself.
	if (category > 0 && category < CATEGORY_COUNT)
		m_Categories[static_cast<std::size_t>(category)].SetEnabled(enabled);
}

CTooltipInfo COutliner::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	if (const CListBox* list = GetList())
		for (CWindowHandle* row : list->GetRows())
			if (const auto* entry = dynamic_cast<const COutlinerEntry*>(row); entry != nullptr && entry->OwnsElement(element))
				info = entry->GetTooltip(element);
	return info;
}

void COutliner::MakeHeaders()
{
	COutlinerCategory& headers = m_Categories[0];
	// Clears the old headers first, so that a repeated call does not double them. Headers are made
	// for categories 1 to 15 whether shown or not.
	headers.DeleteEntries();
	for (int number : HEADER_ORDER)
		headers.AddEntry(std::make_unique<COutlinerHeaderEntry>(m_Context, number));
}

COutlinerEntry* COutliner::FindHeader(int category) const
{
	// A header's key is the pair of 0 and its category number, so category 7 is found under (0,
	// 7).
	for (const auto& header : m_Categories[0].GetEntries())
		if (header->GetKey() == CIdPair(0, static_cast<uint32_t>(category)))
			return header.get();
	return nullptr;
}

std::unique_ptr<COutlinerEntry> COutliner::MakeEntry(int category, const SObject& object)
{
	// The category decides which pointer of the object is read, and it is dereferenced unchecked:
	// the unit for 2, 11 and 12, the area for 6, the player for 13, the province for 1, 3 to 5 and
	// 7 to 10. Whoever fills the object must set the matching one.
	switch (category)
	{
	case 1:
		return std::make_unique<COutlinerProvinceEntry>(m_Context, *object.province);
	case 2:
	case 11:
		return std::make_unique<COutlinerArmyEntry>(m_Context, *object.unit);
	case 3:
		return std::make_unique<COutlinerSiegeEntry>(m_Context, *object.province);
	case 4:
		return std::make_unique<COutlinerEnemySiegeEntry>(m_Context, *object.province);
	case 5:
		return std::make_unique<COutlinerCombatEntry>(m_Context, *object.province);
	case 6:
		return std::make_unique<COutlinerSupplyAreaEntry>(m_Context, *object.area);
	case 7:
		return std::make_unique<COutlinerBuildArmyEntry>(m_Context, *object.province);
	case 8:
		return std::make_unique<COutlinerBuildNavyEntry>(m_Context, *object.province);
	case 9:
		return std::make_unique<COutlinerConstructionEntry>(m_Context, *object.province);
	case 10:
		return std::make_unique<COutlinerNavalCombatEntry>(m_Context, *object.province);
	case 12:
		return std::make_unique<COutlinerNavyEntry>(m_Context, *object.unit);
	case 13:
		return std::make_unique<COutlinerPlayerEntry>(m_Context, *object.player);
	// Takes 14 and 15, and would take any number not named above, so a new category needs its own
	// case.
	default:
		return std::make_unique<COutlinerRallyPointEntry>(m_Context, *object.rallyPoint);
	}
}

void COutliner::SizeList(int height)
{
	CListBox* list = GetList();
	if (list == nullptr)
		return;
	// With a greatest height of 736, rows of 900 are cut to 736 and rows of 200 keep 200.
	const int shown = std::min(height, m_MaxListHeight);
	// An empty list has no front row to measure, so its width becomes 0.
	list->SetSize(SPoint{list->GetItemCount() > 0 ? list->GetRows().front()->GetSize().x : 0, shown});
	// The foot follows the cut height, not the rows' full one: a list at y 30 showing 200 puts it
	// at 230.
	if (m_Bottom != nullptr && m_Window != nullptr)
		m_Bottom->SetPosition(SPoint{0, list->GetPosition().y + shown});
}
