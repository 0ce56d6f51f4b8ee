// One row of the build-unit page's queue: a regiment or ship the province is raising, with the days until the
// first one stands or a mark that it waits, and a click that gives it up.
#pragma once

#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CBrigade;
class CViewContext;

class CBuildQueueEntry : public CWindowHandle
{
public:
	// The position counts the province's unit constructions from 0.
	CBuildQueueEntry(CViewContext& context, const CBrigade& brigade, int finishHours, int position, int provinceId);
	~CBuildQueueEntry() override;

	// The days left for the first of the queue, "UNIT_QUEUED" for the others.
	void UpdateTime();
	// Posts a "cancel_unit" when the province's queue still holds the brigade at the position.
	void OnCancel();

	int GetPosition() const { return m_Position; }

private:
	CViewContext& m_Context;
	CGuiMemberCallback<CBuildQueueEntry> m_CancelCallback;
	const CBrigade& m_Brigade;
	int m_FinishHours;
	int m_Position;
	int m_ProvinceId;
};
