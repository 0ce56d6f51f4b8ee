// The bar of unanswered diplomatic requests under the alert row: each request waits there as an icon, in arrival
// order from the bar's left edge, as many as the bar's width takes; the rest wait unplaced until icons go.
#pragma once

#include <memory>
#include <vector>

#include "core/TooltipInfo.h"

class CCountryTag;
class CDiploMessageEntry;
class CDiplomacyDialog;
class CDiplomaticAction;
class CFixedWindow;
class CGuiObject;
class CViewContext;

class CDiploMessageHandler
{
public:
	// The bar window is released to the interface by the handler.
	CDiploMessageHandler(CViewContext& context, CFixedWindow* window, double now);
	~CDiploMessageHandler();
	CDiploMessageHandler(const CDiploMessageHandler&) = delete;
	CDiploMessageHandler& operator=(const CDiploMessageHandler&) = delete;

	// The icon kind of a request: which action, and for a peace offer whether its sender leads its side.
	static int GetKind(const CDiplomaticAction& request);

	// The request joins the bar; its notification sounds.
	void AddMessage(std::unique_ptr<CDiplomacyDialog> dialog, int kind, const CCountryTag& sender);
	// Every frame with the monotonic time in seconds: opened, answered and expired icons go.
	void Update(double now);
	void Layout();
	// The tooltip of an icon's button or flag; empty for anything else.
	CTooltipInfo GetTooltip(const CGuiObject& element) const;
	// Every icon goes with the dialog it still holds.
	void Clear();

	CFixedWindow* GetWindow() const { return m_Window; }
	const std::vector<std::unique_ptr<CDiploMessageEntry>>& GetEntries() const { return m_Entries; }

private:
	CViewContext& m_Context;
	CFixedWindow* m_Window;
	std::vector<std::unique_ptr<CDiploMessageEntry>> m_Entries;
	double m_StartTime;
};
