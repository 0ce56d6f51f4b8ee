/*
 * Closes the notice first, then runs the stored leave action if there is one.
 */
#include "frontend/RemovedFromGameDialog.h"

#include <utility>

CRemovedFromGameDialog::CRemovedFromGameDialog(CViewContext& context, const std::string& description, std::function<void()> leave)
	: CInfoDialog(context, std::string(), description)
	, m_Leave(std::move(leave))
{
}

void CRemovedFromGameDialog::OnAgree()
{
	Finish();
	if (m_Leave)
		m_Leave();
}
