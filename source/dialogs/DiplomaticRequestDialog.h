// A diplomatic request of another country to the local player's: the dialog keeps its own copy of the request,
// shows who asks and what, answers it with the copy's answer stage as a command, and lets it lapse, declined,
// once its time or its grounds are gone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dialogs/DiplomacyDialog.h"

class CDialogWindow;
class CDiplomaticAction;
class CMessageValue;

class CDiplomaticRequestDialog : public CDiplomacyDialog
{
public:
	// When an open request lapses: after its time (plain), also when the rules no longer allow it (rules), when the
	// two are coalition partners or at war already (coalition), or when their war has ended (war).
	enum ERule
	{
		RULE_PLAIN,
		RULE_RULES,
		RULE_COALITION,
		RULE_WAR,
	};

	// A request stays open this many months after its date.
	static constexpr int LAPSE_MONTHS = 2;
	// The window grows once the title and description are taller together than this many pixels.
	static constexpr int GROWTH_LIMIT = 400;
	// ... by their height less this many pixels.
	static constexpr int GROWTH_BASE = 170;

	// The window of the type, with a copy of the action; the agree button answers only to the mouse.
	CDiplomaticRequestDialog(CViewContext& context, const CDiplomaticAction& action, const std::string& windowType,
		ERule rule);
	~CDiplomaticRequestDialog() override;

	// Post the copy accepted or declined, then finish.
	void OnAgree() override;
	void OnDecline() override;
	// Declined, and the message log says that the request waited too long for an answer.
	void Lapse() override;
	// An open request past its time lapses, and one whose grounds are gone is declined with the message log's word
	// that it no longer stands. While it stands open in front of the player, the notices that an earlier copy of it
	// (the same actor's request of the same kind) lapsed or no longer stands close.
	void AdvanceFrame() override;
	// Open, its countries still there, within its time and on its grounds. An answered request, or one whose
	// countries are gone, is over without a word.
	bool IsValid() const override;

	const CDiplomaticAction& GetAction() const { return *m_Action; }
	// Above the limit the window grows by the height less the base, and its buttons move down as much, at least below
	// the description; a description that would take them past the screen's bottom edge is cut short.
	void GrowForText(int textHeight, int limit);
	// The heights of the title and the description as drawn.
	int GetTextHeight() const;

protected:
	// Whether the copy is an open request; a line is logged for any other when one is given.
	bool IsOpenRequest(const char* notOpenLine) const;
	// The actor on the left, the recipient on the right.
	void SetRequestShields(bool leftStar, bool rightStar);
	// The action's title, the description and the captions "ACCEPT" and "DECLINE".
	void SetRequestTexts(const std::string& description);
	// The whole filling of an open request, with the description the function writes, then the sizing.
	void Fill(const char* notOpenLine, const std::function<std::string()>& describe);

private:
	// The pixels kept free at the screen's bottom edge below a grown window, and the mark of a cut description.
	static constexpr int SCREEN_MARGIN = 8;
	static constexpr const char* CUT_MARK = " ...";

	// The pixels between the window's bottom edge and the screen's, less the margin.
	static int RoomBelow(const CDialogWindow& window);
	// The description cut to the lines that fit in the height, ending in the mark.
	void CutDescription(int height);
	void Answer(int stage);
	// Declined, and the message log says why in the words of that message type; its notice comes alone, the notices
	// of news older than the request closing first.
	void DeclineSaying(const char* messageType);
	// Closes the open news popups whose news meets the condition.
	void CloseNotices(const std::function<bool(const CMessageValue&)>& closes) const;
	// Whether the news says that a copy of this request lapsed or no longer stands.
	bool IsCopysNotice(const CMessageValue& news) const;
	// Unanswered, with both its countries still there.
	bool IsAwaitingAnswer() const;
	bool IsPastItsTime() const;
	bool HasLostItsGrounds() const;

	std::unique_ptr<CDiplomaticAction> m_Action;
	ERule m_Rule;
};
