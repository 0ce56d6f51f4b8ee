/*
 * Carries hover and focus requests from one frame to the next: the pick sets the hover through
 * SetPickRank, the object's frame reads it, and EndFrame files it as last frame's and clears it
 * before the next pick.
 */
#include "gui/GuiObject.h"

#include "gui/GuiManager.h"
#include "gui/GuiType.h"

namespace
{
	int g_LiveGuiObjects = 0;
}

CGuiObject::CGuiObject(const CGuiType* type, CGuiManager* manager)
	: m_Scope(type != nullptr ? type->GetScope() : std::string())
	, m_Type(type)
	, m_Manager(manager)
{
	++g_LiveGuiObjects;
}

CGuiObject::~CGuiObject()
{
	--g_LiveGuiObjects;
	if (m_Manager != nullptr)
		m_Manager->Forget(this);
}

int CGuiObject::GetInstanceCount()
{
	return g_LiveGuiObjects;
}

void CGuiObject::SetPickRank(int rank)
{
	// With a limit of 1, ranks 0 and 1 hover and rank 2 does not; a limit of -2 fails this test
	// and the next for every rank from 0 up.
	m_Hovered = m_HoverLimit == -1 || rank <= m_HoverLimit;
	if (m_HoverLimit >= -1 && AcceptsHover() && m_Manager != nullptr)
		m_Manager->SetHoverTarget(this);
}

void CGuiObject::SetVisible(bool visible)
{
	// Tested before the flag changes, so showing an object already visible reports nothing.
	if (visible && !m_Visible && m_Manager != nullptr)
		m_Manager->NoteShown();
	m_Visible = visible;
}

void CGuiObject::RequestFocus()
{
	m_WantsFocus = true;
	m_KeepsFocus = false;
}

bool CGuiObject::EndFrame()
{
	m_HoveredLastFrame = m_Hovered;
	m_Hovered = false;
	const bool wanted = m_WantsFocus;
	m_WantsFocus = false;
	return wanted;
}

std::string CGuiObject::GetTypeName() const
{
	return m_Type != nullptr ? m_Type->GetName() : std::string();
}

bool CGuiObject::HighlightByTypeName(const std::string&)
{
	return false;
}
