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
	// The state's clock tells the window how long it has been open; the interface window that shows it, when there is
	// one, is the popup's.
	CEventPopup(std::unique_ptr<CEventWindow> window, const CIdlerServices& state, CFixedWindow* shown = nullptr);
	~CEventPopup() override;

	// Closes once the window has made its choice or expired.
	void Update() override;
	const CEventWindow& GetEventWindow() const { return *m_Event; }
	CEventWindow& GetEventWindow() { return *m_Event; }

private:
	std::unique_ptr<CEventWindow> m_Event;
	const CIdlerServices& m_State;
};
