/*
 * Holds the waiting requests as entries in arrival order and lays the whole row out again from the
 * left whenever an entry joins or goes. A request's kind is worked out by GetKind and handed to
 * AddMessage, which moves the dialog into a new entry. Update then asks each entry whether it
 * stays, giving it the seconds since the handler was built rather than the raw clock value.
 */
#include "dialogs/DiploMessageHandler.h"

#include <algorithm>
#include <string>

#include "dialogs/DiploMessageEntry.h"
#include "dialogs/DiplomacyDialog.h"
#include "dialogs/ViewContext.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/War.h"
#include "country/Country.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/PositionType.h"
#include "script/Keywords.h"

CDiploMessageHandler::CDiploMessageHandler(CViewContext& context, CFixedWindow* window, double now)
	: m_Context(context)
	, m_Window(window)
	, m_StartTime(now)
{
}

// The entries go first, while the bar window is still there for Clear to empty; only then is the
// bar hidden and released.
CDiploMessageHandler::~CDiploMessageHandler()
{
	Clear();
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		m_Window->Release();
	}
}

// A type without a case of its own falls through to the end and is classed as a peace offer.
int CDiploMessageHandler::GetKind(const CDiplomaticAction& request)
{
	switch (request.GetType())
	{
	case KEYWORD_ALLIANCEACTION:
		return CDiploMessageEntry::KIND_COALITION;
	case KEYWORD_COALITION_PROMOTE:
		return CDiploMessageEntry::KIND_COALITION_PROMOTE;
	case KEYWORD_MILACCESS:
		return CDiploMessageEntry::KIND_ASK_ACCESS;
	case KEYWORD_OFFERMILACCESS:
		return CDiploMessageEntry::KIND_OFFER_ACCESS;
	case KEYWORD_SELLPROV:
		return CDiploMessageEntry::KIND_PROVINCE_SALE;
	case KEYWORD_SEND_EXPEDITIONARY_FORCE:
		return CDiploMessageEntry::KIND_EXPEDITIONARY_FORCE;
	case KEYWORD_CALLACTION:
		return CDiploMessageEntry::KIND_CALL;
	default:
		break;
	}
	// An actor without a country, or without a war with the recipient, leaves the war null and
	// gives the plain peace kind.
	const CCountry* actor = request.GetActor().GetCountry();
	const CWar* war = actor != nullptr ? actor->GetWarWith(request.GetRecipient()) : nullptr;
	// The leader of a side is the first tag in its list, so an actor standing second among the
	// attackers gets KIND_PEACE. The empty checks come first because front() on an empty list is
	// undefined.
	const bool leads = war != nullptr &&
		((!war->GetAttackers().empty() && war->GetAttackers().front() == request.GetActor()) ||
			(!war->GetDefenders().empty() && war->GetDefenders().front() == request.GetActor()));
	return leads ? CDiploMessageEntry::KIND_PEACE_FROM_LEADER : CDiploMessageEntry::KIND_PEACE;
}

void CDiploMessageHandler::AddMessage(std::unique_ptr<CDiplomacyDialog> dialog, int kind, const CCountryTag& sender)
{
	// Kept as a raw pointer because the move on the next line leaves the parameter null.
	CDiplomacyDialog* announced = dialog.get();
	m_Entries.push_back(std::make_unique<CDiploMessageEntry>(m_Context, std::move(dialog), kind, sender));
	Layout();
	if (announced != nullptr)
		announced->PlayNotifySound();
}

void CDiploMessageHandler::Layout()
{
	if (m_Window == nullptr)
		return;
	const auto* offset = dynamic_cast<const CPositionType*>(m_Context.GetGui().FindType("diplomessageicon_offset"));
	const int gap = offset != nullptr ? offset->GetPosition().x : 0;
	// The icons are the bar's children, placed inside it: the bar takes them all anew, each under its place's name.
	m_Window->ForgetChildren();
	// The place is judged by where an icon starts. With icons 40 wide, a gap of 5 and a bar 100
	// wide, the starts are 0, 45, 90 and 135: three are placed and the fourth waits.
	int used = 0;
	int placed = 0;
	for (const auto& entry : m_Entries)
	{
		CFixedWindow* window = entry->GetWindow();
		const int width = window != nullptr ? window->GetSize().x : 0;
		if (window != nullptr && used <= m_Window->GetSize().x)
		{
			window->SetPosition(SPoint{placed * (width + gap), 0});
			m_Window->AddChild("diploicon_" + std::to_string(placed), window);
			window->Show();
			entry->SetPlaced();
			++placed;
		}
		used += width + gap;
	}
}

void CDiploMessageHandler::Update(double now)
{
	// Collected first and erased after the loop, since erasing from the vector while walking it
	// would invalidate the iterators.
	std::vector<CDiploMessageEntry*> gone;
	for (const auto& entry : m_Entries)
	{
		if (!entry->Update(now - m_StartTime))
			gone.push_back(entry.get());
	}
	if (gone.empty())
		return;
	std::erase_if(m_Entries, [&](const auto& entry) { return std::find(gone.begin(), gone.end(), entry.get()) != gone.end(); });
	Layout();
}

CTooltipInfo CDiploMessageHandler::GetTooltip(const CGuiObject& element) const
{
	for (const auto& entry : m_Entries)
	{
		const CFixedWindow* window = entry->GetWindow();
		// Elements are compared by address, so a like-named button of another icon does not match.
		if (window != nullptr && (window->FindChild("diplomessageicon_button") == &element || window->Find(GUI_KIND_ICON, "flag_small") == &element))
		{
			CTooltipInfo tooltip;
			tooltip.text = entry->GetTooltipText();
			return tooltip;
		}
	}
	return {};
}

void CDiploMessageHandler::Clear()
{
	// The bar lets go of the icons before they go.
	if (m_Window != nullptr)
		m_Window->ForgetChildren();
	m_Entries.clear();
}
