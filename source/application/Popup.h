// A window the main-loop state keeps among its popups (event windows, dialogs, messages): it tells when it has
// closed, and the state deletes it at its next frame.
#pragma once

#include "core/List.h"

#include <memory>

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

	// Once a frame, before the state asks whether the popup has closed: a popup that closes by itself does it here.
	virtual void Update() {}
	// A closed popup is deleted at the state's next frame.
	bool IsClosed() const { return m_Closed; }
	void Close() { m_Closed = true; }
	CFixedWindow* GetWindow() const { return m_Window; }
	int GetMessageCategory() const { return m_MessageCategory; }

private:
	CFixedWindow* m_Window;
	int m_MessageCategory;
	bool m_Closed = false;
};

// The newest popup of the class in a list of popups (pointers or owning pointers, oldest first) that the test holds
// for; null without one.
template <class Wanted, class List, class Test>
Wanted* FindNewestPopup(const List& popups, Test test)
{
	Wanted* newest = nullptr;
	for (const auto& popup : popups)
		if (auto* wanted = dynamic_cast<Wanted*>(std::to_address(popup)); wanted != nullptr && test(*wanted))
			newest = wanted;
	return newest;
}

// The newest popup of the class in the state's list that has not closed; null without one.
template <class Wanted>
Wanted* FindNewestOpenPopup(const CList<CPopup*>& popups)
{
	return FindNewestPopup<Wanted>(popups, [](const CPopup& popup) { return !popup.IsClosed(); });
}
