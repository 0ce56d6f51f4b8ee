/*
 * Listens for a press on each member box and makes that box the checked one: the enabled members
 * are cleared quietly, the pressed box is checked, then the group's own listeners are told. Boxes
 * are held by plain pointer and listeners are owned, so a listener must be disconnected before its
 * entry goes.
 */
#include "gui/RadioButtonGroup.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "gui/CheckBox.h"

namespace
{
	std::string LowerRadioName(std::string name)
	{
		StringToLower(name);
		return name;
	}
}

CRadioButtonGroup::CRadioButtonGroup(CGuiManager& manager, const CGuiType* type, float priority) : CGuiObject(type, &manager)
{
	SetLayer(priority);
}

CRadioButtonGroup::~CRadioButtonGroup()
{
	// Boxes may outlive the group, so both the listener and their pointer back to the group are
	// taken away.
	for (SMember& member : m_Members)
	{
		member.box->Disconnect(member.listener.get());
		member.box->SetRadioMember(nullptr);
	}
}

void CRadioButtonGroup::AddButton(const std::string& name, CCheckBox* box)
{
	if (box == nullptr)
		return;
	box->Uncheck();
	box->SetRadioMember(this);
	SGuiHandlers handlers;
	handlers.onPress = [this, box] { OnMemberChecked(box); };
	// The listener sits behind a pointer, so the address given to the box stays good when the
	// vector grows.
	m_Members.push_back(SMember{name, box, std::make_unique<CGuiEventHandler>(std::move(handlers))});
	box->Connect(m_Members.back().listener.get());
}

void CRadioButtonGroup::RemoveButton(CCheckBox* box)
{
	const auto found = std::find_if(m_Members.begin(), m_Members.end(), [box](const SMember& member) { return member.box == box; });
	if (found == m_Members.end())
		return;
	box->Disconnect(found->listener.get());
	m_Members.erase(found);
	if (m_Selected == box)
		m_Selected = nullptr;
}

CCheckBox* CRadioButtonGroup::GetCheckBox(const std::string& name) const
{
	const std::string wanted = LowerRadioName(name);
	for (const SMember& member : m_Members)
		if (LowerRadioName(member.name) == wanted)
			return member.box;
	return nullptr;
}

void CRadioButtonGroup::Select(const std::string& name)
{
	UncheckAllQuietly();
	if (CCheckBox* box = GetCheckBox(name))
		box->CheckQuiet();
}

void CRadioButtonGroup::OnMemberChecked(CCheckBox* box)
{
	m_Selected = box;
	UncheckAllQuietly();
	box->Check();
	Notify([](CGuiCallback* listener) { listener->OnActivate(); });
}

void CRadioButtonGroup::UncheckAllQuietly()
{
	// A disabled box keeps its mark, so it can stay checked beside the selected one.
	for (SMember& member : m_Members)
		if (!member.box->IsDisabled())
			member.box->UncheckQuiet();
}

void CRadioButtonGroup::HandleInput(CInputEvent& event, CMouse* mouse)
{
	(void)event;
	(void)mouse;
}

void CRadioButtonGroup::UpdateFrame(CMouse* mouse)
{
	(void)mouse;
}
