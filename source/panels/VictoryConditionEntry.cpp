/*
 * Fills one objective row from a province when it is built, then answers its go-to click and
 * tooltip requests. The flag and title are set once in the constructor, while the tooltip asks the
 * province for its name and controller each time. The row holds references to the context and the
 * province, so both must outlive it.
 */
#include "panels/VictoryConditionEntry.h"

#include "application/Idler.h"
#include "country/CountryTag.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "map/Province.h"
#include "rules/Localise.h"

CVictoryConditionEntry::CVictoryConditionEntry(CViewContext& context, const CProvince& province, bool land)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "victory_condition_entry")
	, m_Context(context)
	, m_Province(province)
	, m_Land(land)
	, m_GotoCallback(this, &CVictoryConditionEntry::OnGoto)
{
	CFixedWindow* window = GetWindow();
	// Without a window the row stays empty and no button is connected.
	if (window == nullptr)
		return;
	SetScope("vic_condition_entry");
	CViewContext::SetFlagElement(FindElement(*window, "flag_obj_list"), province.GetControllerOrOverlord().GetIndex());
	SetElementText(FindElement(*window, "title"), province.GetName());
	// Both labels are in the window type, so a land row hides "naval" and a naval row hides
	// "land". The hold keeps the label hidden when the window is shown later.
	if (auto* other = dynamic_cast<CGuiControl*>(FindElement(*window, land ? "naval" : "land")))
		other->HideAndHold();
	if (auto* button = dynamic_cast<CGuiControl*>(FindElement(*window, "goto_button")))
		button->Connect(&m_GotoCallback);
}

CVictoryConditionEntry::~CVictoryConditionEntry() = default;

void CVictoryConditionEntry::OnGoto()
{
	m_Context.GetState().CenterCameraOn(m_Province);
}

CTooltipInfo CVictoryConditionEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const std::string name = m_Province.GetName();
	if (element.GetTypeName() == "goto_button")
	{
		info.text = Localise1("CMV_GOTO_PROVINCE_TIP", "PROVINCE", name);
		return info;
	}
	const std::string type = Localise(m_Land ? "DOM_TYPE_LAND" : "DOM_TYPE_NAVAL");
	// This is the direct controller, whereas the flag comes from GetControllerOrOverlord, so text
	// and flag can name different countries.
	const CCountryTag& controller = m_Province.GetController();
	if (controller.GetIndex() == m_Context.GetPlayerTag().GetIndex())
		info.text = Localise2("VIC_COND_PROVINCE_DESC_WE", "PROVNAME", name, "TYPE", type);
	else
		info.text = Localise3("VIC_COND_PROVINCE_DESC_THEY", "PROVNAME", name, "TYPE", type, "TAG", controller.GetName());
	return info;
}
