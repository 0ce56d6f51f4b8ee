/*
 * Feeds the state's clock to an event window on each update and closes the popup once that window
 * stops being active.
 */
#include "application/EventPopup.h"

#include "effects/EventWindow.h"
#include "gamestate/IdlerServices.h"

CEventPopup::CEventPopup(std::unique_ptr<CEventWindow> window, const CIdlerServices& state, CFixedWindow* shown)
	: CPopup(shown)
	, m_Event(std::move(window))
	, m_State(state)
{
}

CEventPopup::~CEventPopup() = default;

void CEventPopup::Update()
{
	if (IsClosed())
		return;
	m_Event->AdvanceFrame(m_State.GetClockSeconds());
	if (!m_Event->IsActive())
		Close();
}
