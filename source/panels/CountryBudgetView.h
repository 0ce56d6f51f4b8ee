// The economy tab of the country screen: last month's income and expenses line by line with their totals, and
// the buttons that take a bank loan and repay the oldest loan.
#pragma once

#include "panels/View.h"

class CCountry;

class CCountryBudgetView : public CView
{
public:
	explicit CCountryBudgetView(CViewContext& context);
	~CCountryBudgetView() override;

	// Every value line from last month's books, then the loan buttons.
	void Refresh() override;
	void Update() override {}
	void BindControls() override;
	CTooltipInfo GetTooltip(const CGuiObject& element) override;
	void SelectPage(int page) override { (void)page; }

	// The repay button shows the number of loans; it is enabled while the treasury pays the first loan, the take
	// button while the country may take another bank loan.
	void UpdateLoanButtons();
	void OnTakeLoan();
	// Repays the first loan; nothing without one.
	void OnRepayLoan();

private:
	CTooltipInfo GetRepayTooltip(const CCountry& country) const;
	CTooltipInfo GetTakeLoanTooltip(const CCountry& country) const;
	// The subsidies the country pays (given) or receives, one line each.
	std::string GetSubsidyLines(const CCountry& country, bool given) const;

	CGuiMemberCallback<CCountryBudgetView> m_TakeLoanCallback;
	CGuiMemberCallback<CCountryBudgetView> m_RepayLoanCallback;
};
