// The local player's event window among the state's popups: it closes once the window has made its choice or
// expired.
#pragma once

#include "application/Popup.h"

#include <memory>

class CEventWindow;
class CIdlerServices;

class CEventPopup : public CPopup
{
public:
	// The state's clock tells the window how long it has been open.
	CEventPopup(std::unique_ptr<CEventWindow> window, const CIdlerServices& state);
	~CEventPopup() override;

	bool IsClosed() override;
	const CEventWindow& GetEventWindow() const { return *m_Event; }

private:
	std::unique_ptr<CEventWindow> m_Event;
	const CIdlerServices& m_State;
};
