// One unanswered diplomatic request in the bar of message icons: the sender's flag on the icon of the request's kind;
// a click opens the request's dialog, a right click declines it unseen; it blinks from its 24th day and answers
// itself with the dialog's default after 31 days.
#pragma once

#include <memory>

#include "country/CountryTag.h"
#include "core/Date.h"
#include "gui/GuiMemberCallback.h"

class CDiplomacyDialog;
class CFixedWindow;
class CGuiButton;
class CGuiObject;
class CViewContext;

class CDiploMessageEntry
{
public:
	static constexpr int BLINK_HOURS = 576;
	static constexpr int EXPIRY_HOURS = 744;
	static constexpr float DIM_ALPHA = 0.1f;
	// The kinds of icon; each picks its button frame and its type text.
	static constexpr int KIND_PEACE = 2;
	static constexpr int KIND_COALITION = 3;
	static constexpr int KIND_ASK_ACCESS = 6;
	static constexpr int KIND_OFFER_ACCESS = 7;
	static constexpr int KIND_CALL = 8;
	static constexpr int KIND_PROVINCE_SALE = 9;
	static constexpr int KIND_REPAY_LOAN = 10;
	static constexpr int KIND_PEACE_FROM_LEADER = 11;
	static constexpr int KIND_EXPEDITIONARY_FORCE = 12;
	static constexpr int KIND_COALITION_PROMOTE = 13;

	// Made hidden on the game's current date; the dialog is hidden until the icon opens it.
	CDiploMessageEntry(CViewContext& context, std::unique_ptr<CDiplomacyDialog> dialog, int kind, const CCountryTag& sender);
	// Releases the window and deletes the dialog it still holds.
	~CDiploMessageEntry();
	CDiploMessageEntry(const CDiploMessageEntry&) = delete;
	CDiploMessageEntry& operator=(const CDiploMessageEntry&) = delete;

	// Each frame with the seconds since the bar was made: false once the entry should go (opened, answered or
	// expired, in which case the default answer is given).
	bool Update(double seconds);
	// The click opens the dialog among the popups; the right click answers it with its default.
	void OnClick(CGuiObject* control);
	void OnRightClick(CGuiObject* control);
	// The tooltip text of the icon: "DIPLOICON_TIP" with the kind's type, the sender and the expiry date.
	std::string GetTooltipText() const;
	// The icon's button frame of a kind.
	static int GetButtonFrame(int kind);

	CFixedWindow* GetWindow() const { return m_Window; }
	CGuiButton* GetButton() const;
	bool IsPlaced() const { return m_Placed; }
	void SetPlaced() { m_Placed = true; }
	bool IsDone() const { return m_Done; }
	const CDate& GetExpiry() const { return m_Expires; }
	CDiplomacyDialog* GetDialog() const { return m_Dialog.get(); }
	// The opacity the blink last gave the button.
	float GetButtonAlpha() const { return m_Alpha; }

private:
	std::string GetTypeText() const;

	CViewContext& m_Context;
	CFixedWindow* m_Window = nullptr;
	std::unique_ptr<CDiplomacyDialog> m_Dialog;
	int m_Kind;
	CCountryTag m_Sender;
	CDate m_Created;
	CDate m_BlinkFrom;
	CDate m_Expires;
	CGuiMemberCallback<CDiploMessageEntry> m_Listener;
	bool m_Done = false;
	bool m_Placed = false;
	float m_Alpha = 1.0f;
};
