// A window the main-loop state keeps among its popups (event windows, dialogs, messages): it tells when it has
// closed, and the state deletes it at its next frame.
#pragma once

class CFixedWindow;

class CPopup
{
public:
	// The popup of no message category.
	static constexpr int NO_CATEGORY = -1;

	// The interface window, when there is one, is the popup's: hidden and released when the popup goes. A message's
	// popup has the message's category.
	explicit CPopup(CFixedWindow* window = nullptr, int messageCategory = NO_CATEGORY);
	virtual ~CPopup();
	CPopup(const CPopup&) = delete;
	CPopup& operator=(const CPopup&) = delete;

	// Asked once a frame; a closed popup is deleted then.
	virtual bool IsClosed() { return m_Closed; }
	void Close() { m_Closed = true; }
	CFixedWindow* GetWindow() const { return m_Window; }
	int GetMessageCategory() const { return m_MessageCategory; }

private:
	CFixedWindow* m_Window;
	int m_MessageCategory;
	bool m_Closed = false;
};
