/*
 * Shows a country's finances for last month and handles its two loan buttons. Refresh copies the
 * player country's income and expense tables, writes one text per value line and then sets the
 * buttons through UpdateLoanButtons. A click posts a command, plays a sound and asks for a
 * refresh, so this code changes no country data itself. GetTooltip picks its text by the name of
 * the hovered element, which ties the names in the lines of Refresh to those in the tooltip table.
 * The country is looked up from the player tag on each call and may be null, in which case nothing
 * is written or posted.
 */
#include "panels/CountryBudgetView.h"

#include "core/FixedPoint.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Loan.h"
#include "country/PayLoanCommand.h"
#include "country/TakeBankLoanCommand.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "diplomacy/SubsidiesAgreement.h"
#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "panels/ViewHelpers.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"

#include <memory>
#include <utility>

namespace
{
	// Shared by the value lines and the tooltips, so that an amount reads the same in both places.
	constexpr int BUDGET_DECIMALS = 2;

	// Two decimals, with "+" in front of a value above 0 when asked.
	std::string BudgetValueText(CFixedPoint value, bool signed_)
	{
		// The sign is judged on the raw value, not on the text. With signed_ set, 12.5 becomes
		// "+12.50", while zero and negative values keep the plain text.
		const std::string text = FixedPointToDisplayString(value, BUDGET_DECIMALS);
		return signed_ && value.GetRaw() > 0 ? "+" + text : text;
	}

	// The keys of the value lines whose tooltip is one text.
	const std::pair<const char*, const char*> BUDGET_PLAIN_TOOLTIPS[] = {
		{"province_tax_value", "CV_BUDGET_TOOLTIP_PROVINCE_TAX"},
		{"harbour_fees_value", "CV_BUDGET_TOOLTIP_HARBOUR_FEES"},
		{"trade_income_value", "CV_BUDGET_TOOLTIP_TRADE_INCOME"},
		{"agreements_value", "CV_BUDGET_TOOLTIP_AGREEMENTS"},
		{"misc_value", "CV_BUDGET_TOOLTIP_MISC"},
		{"recruitments_value", "CV_BUDGET_TOOLTIP_RECRUITMENTS"},
		{"investments_value", "CV_BUDGET_TOOLTIP_INVESTMENTS"},
		{"interests_value", "CV_BUDGET_TOOLTIP_INTERESTS"},
		{"tributes_value", "CV_BUDGET_TOOLTIP_TRIBUTES"},
		{"vassals_income_value", "CV_BUDGET_TOOLTIP_INCOME_VASSALS"},
		{"gift_income_value", "CV_BUDGET_TOOLTIP_INCOME_GIFTS"},
		{"events_income_value", "CV_BUDGET_TOOLTIP_INCOME_EVENTS"},
		{"spoils_of_war_value", "CV_BUDGET_TOOLTIP_SPOILS_OF_WAR"},
		{"build_value", "CV_BUDGET_TOOLTIP_CONSTRUCTIONS"},
		{"repaid_loan_value", "CV_BUDGET_TOOLTIP_REPAID_LOAN"},
		{"gift_expense_value", "CV_BUDGET_TOOLTIP_EXPENSES_GIFTS"},
		{"events_expense_value", "CV_BUDGET_TOOLTIP_EXPENSES_EVENTS"},
		{"peace_value", "CV_BUDGET_TOOLTIP_EXPENSES_PEACE"},
		{"vassals_expense_value", "CV_BUDGET_TOOLTIP_EXPENSES_VASSALS"},
		{"expenses_summary_value", "CV_BUDGET_TOOLTIP_EXPENSES_SUMMARY"},
		{"income_summary_value", "CV_BUDGET_TOOLTIP_INCOME_SUMMARY"},
		{"total_summary_value", "CV_BUDGET_TOOLTIP_TOTAL_SUMMARY"},
	};

	// Puts the line break before a line instead of after it, so the joined text has no empty line
	// at its start or end and a single line stays as it is.
	void AppendBudgetLine(std::string& text, const std::string& line)
	{
		if (!text.empty())
			text += "\n";
		text += line;
	}

	// Turns a country index, as stored in a relation, into the country. An index below 0 or past
	// the end gives null, so callers must test the result.
	const CCountry* CountryOfIndex(int index)
	{
		const auto& countries = CountryDatabase::GetInstance()->GetCountries();
		return index >= 0 && index < static_cast<int>(countries.size()) ? countries[static_cast<std::size_t>(index)] : nullptr;
	}

	// The month the agreement's payments end: its start plus its months.
	std::string SubsidyEndText(const CSubsidiesAgreement& agreement)
	{
		// AddMonths changes the date in place, so the sum is made on a copy and the agreement
		// keeps its start. A start in March with a duration of 12 ends in March of the next year.
		CDate end = agreement.GetStartDate();
		end.AddMonths(agreement.GetDuration());
		return DateToShortText(end);
	}
}

// The callbacks are built before the body runs, because BindControls hands their addresses to the
// buttons. The call made here reaches this class's own BindControls, as a virtual call in a
// constructor does not go to a further derived class.
CCountryBudgetView::CCountryBudgetView(CViewContext& context)
	: CView(context, "countrybudgetview")
	, m_TakeLoanCallback(this, &CCountryBudgetView::OnTakeLoan)
	, m_RepayLoanCallback(this, &CCountryBudgetView::OnRepayLoan)
{
	BindControls();
}

CCountryBudgetView::~CCountryBudgetView() = default;

// Leaves the window hidden and both buttons connected. A missing window ends the work at once; a
// missing button, or an element that is not a control, is passed over without touching the other
// one.
void CCountryBudgetView::BindControls()
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	window->Hide();
	window->SetScope("country_view");
	if (auto* repay = dynamic_cast<CGuiControl*>(FindElement(*window, "repay_loan_button")))
		repay->Connect(&m_RepayLoanCallback);
	if (auto* take = dynamic_cast<CGuiControl*>(FindElement(*window, "take_loan_button")))
		take->Connect(&m_TakeLoanCallback);
	// Gives the buttons a label and state before the first Refresh; with no player country yet
	// this does nothing.
	UpdateLoanButtons();
}

// Needs both the country and the window; without either of them the old texts stay as they are.
void CCountryBudgetView::Refresh()
{
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	CFixedWindow* window = GetWindow();
	if (country == nullptr || window == nullptr)
		return;
	// Both tables are taken as copies, so all the lines and the totals below come from one state
	// of the books.
	const CLedger::IncomeTable income = country->GetLedger().GetLastMonthIncome();
	const CLedger::ExpenseTable expense = country->GetLedger().GetLastMonthExpense();
	// Pairs an element name with its finished text. Some lines join two entries: land maintenance
	// 3.00 and naval 1.50 show as 4.50, and the tooltip splits them again. Expenses are stored as
	// positive amounts, so their total is multiplied by -1 to read as a loss. With income 10 and
	// expenses 12.5 the three totals read +10.00, -12.50 and -2.50.
	const std::pair<const char*, std::string> lines[] = {
		{"province_tax_value", BudgetValueText(income[INCOME_PROVINCE_TAX], false)},
		{"vassals_income_value", BudgetValueText(income[INCOME_VASSALS], false)},
		{"agreements_value", BudgetValueText(income[INCOME_AGREEMENTS], false)},
		{"events_income_value", BudgetValueText(income[INCOME_EVENTS], false)},
		{"subsidies_income_value", BudgetValueText(income[INCOME_SUBSIDIES], false)},
		{"spoils_of_war_value", BudgetValueText(income[INCOME_SPOILS_OF_WAR], false)},
		{"harbour_fees_value", BudgetValueText(income[INCOME_HARBOUR_FEES], false)},
		{"income_summary_value", BudgetValueText(income[INCOME_TOTAL], true)},
		{"military_maintainance_value",
			BudgetValueText(expense[EXPENSE_LAND_MAINTENANCE] + expense[EXPENSE_NAVAL_MAINTENANCE], false)},
		{"recruitments_value", BudgetValueText(expense[EXPENSE_LAND_RECRUITMENT] + expense[EXPENSE_NAVAL_RECRUITMENT], false)},
		{"build_value", BudgetValueText(expense[EXPENSE_BUILDINGS] + expense[EXPENSE_BUILDINGS_OTHER], false)},
		{"repaid_loan_value", BudgetValueText(expense[EXPENSE_REPAID_LOANS], false)},
		{"interests_value", BudgetValueText(expense[EXPENSE_INTEREST], false)},
		{"events_expense_value", BudgetValueText(expense[EXPENSE_EVENTS], false)},
		{"peace_value", BudgetValueText(expense[EXPENSE_PEACE], false)},
		{"war_subsidies_value", BudgetValueText(expense[EXPENSE_WAR_SUBSIDIES], false)},
		{"vassals_expense_value", BudgetValueText(expense[EXPENSE_VASSALS], false)},
		{"expenses_summary_value", BudgetValueText(expense[EXPENSE_TOTAL] * CFixedPoint(-1), false)},
		{"total_summary_value", BudgetValueText(income[INCOME_TOTAL] - expense[EXPENSE_TOTAL], true)},
	};
	// The name must match an element of the window. A new line above also needs its tooltip,
	// either in BUDGET_PLAIN_TOOLTIPS or as a branch of GetTooltip.
	for (const auto& [name, text] : lines)
		SetElementText(FindElement(*window, name), text);
	UpdateLoanButtons();
}

// Runs from BindControls and from Refresh, so it looks up the country and window itself and copes
// with either being absent.
void CCountryBudgetView::UpdateLoanButtons()
{
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	CFixedWindow* window = GetWindow();
	if (country == nullptr || window == nullptr)
		return;
	const auto& loans = country->GetLoans();
	CGuiObject* repay = FindElement(*window, "repay_loan_button");
	if (auto* control = dynamic_cast<CGuiControl*>(repay))
		control->SetText(Localise1Text("CV_REPAY_LOAN", "NUM", static_cast<int>(loans.size())), nullptr);
	// The test for an empty list must come first, since front() on an empty list is undefined. The
	// whole loan has to be covered: a treasury of exactly 200 pays a loan of 200, 199.99 does not.
	// GetRepayTooltip uses the same limit, so change both together.
	SetButtonEnabled(repay, !loans.empty() && country->GetTreasury() >= CFixedPoint(loans.front()->GetAmount()));
	SetButtonEnabled(FindElement(*window, "take_loan_button"), country->CanTakeLoan());
}

// Asks CanTakeLoan again at the click, as the button shows the state of its last update and the
// country may have changed since. The sound and the refresh follow whether or not a command was
// posted.
void CCountryBudgetView::OnTakeLoan()
{
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	if (country != nullptr && country->CanTakeLoan())
		GetContext().PostCommand(std::make_unique<CTakeBankLoanCommand>(country->GetTag()));
	GetContext().PlaySound("coins");
	RequestRefresh();
}

// Takes the front loan, the same one that UpdateLoanButtons and GetRepayTooltip look at; all three
// must keep choosing alike, or the player would repay another loan than the one described.
void CCountryBudgetView::OnRepayLoan()
{
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	if (country == nullptr || country->GetLoans().empty())
		return;
	GetContext().PostCommand(std::make_unique<CPayLoanCommand>(country->GetTag(), country->GetLoans().front().get()));
	GetContext().PlaySound("coins");
	RequestRefresh();
}

// Builds the lines from two sources: first the agreements held in the country's relations, then
// the payments inside a coalition. The text is empty when neither gives a line.
std::string CCountryBudgetView::GetSubsidyLines(const CCountry& country, bool given) const
{
	const char* key = given ? "CV_BUDGET_TOOLTIP_WAR_SUBSIDIES_DELAYED" : "CV_BUDGET_TOOLTIP_SUBSIDIES_DELAYED";
	std::string lines;
	for (const CRelation& relation : country.GetRelations())
	{
		const auto* agreement = dynamic_cast<const CSubsidiesAgreement*>(relation.GetSubsidiesAgreement());
		const CCountry* other = CountryOfIndex(relation.GetOtherIndex());
		// The relation itself tells the direction of payment, so the same agreement counts as
		// given for one side and received for the other. Relations without an agreement or without
		// a known partner are skipped before anything is read from them.
		if (agreement == nullptr || other == nullptr || (given ? !relation.GivesSubsidies() : !relation.ReceivesSubsidies()))
			continue;
		AppendBudgetLine(lines, Localise3(key, "COUNTRY", other->GetName(), "AMOUNT",
			FixedPointToDisplayString(agreement->GetAmount(), BUDGET_DECIMALS), "EXPIRES", SubsidyEndText(*agreement)));
	}
	const CCoalition* coalition = country.GetCoalition();
	if (coalition == nullptr)
		return lines;
	// Coalition payments have no agreement and so no end date, hence the fixed text for the
	// expiry. A cost of 0 or less adds no line.
	const auto addCoalitionLine = [&](const CCountry& named, CFixedPoint amount) {
		if (amount.GetRaw() > 0)
			AppendBudgetLine(lines, Localise3(key, "COUNTRY", named.GetName(), "AMOUNT",
				FixedPointToDisplayString(amount, BUDGET_DECIMALS), "EXPIRES", Localise("NEVER")));
	};
	// Within a coalition the leader pays and the others receive. A leader therefore gets coalition
	// lines only for given subsidies, and an ordinary member only for received ones.
	if (given && country.IsCoalitionLeader())
	{
		// The leader is in the member list too and must be skipped, or it would appear to pay
		// itself. The cost is asked for the member being paid.
		for (const CCountryTag& member : coalition->GetMembers())
			if (const CCountry* other = member.GetCountry(); other != nullptr && other != &country)
				addCoalitionLine(*other, CCoalition::GetCoalitionMemberCost(*other));
	}
	else if (!given && !country.IsCoalitionLeader())
	{
		// The first member is taken as the leader who pays. The amount is the cost of this
		// country, not of the leader, matching the figure the leader sees for it.
		const CCountry* leader = coalition->GetMembers().empty() ? nullptr : coalition->GetMembers().front().GetCountry();
		if (leader != nullptr && leader != &country)
			addCoalitionLine(*leader, CCoalition::GetCoalitionMemberCost(country));
	}
	return lines;
}

// Has three outcomes: no loan, a treasury too small for the first loan, and a loan that can be
// repaid. The heading is the same in each, and only the description differs. The early returns
// keep front() from being reached on an empty list.
CTooltipInfo CCountryBudgetView::GetRepayTooltip(const CCountry& country) const
{
	CTooltipInfo info;
	info.text = Localise("CV_BUDGET_TOOLTIP_REPAY_LOAN_INSTANT");
	if (country.GetLoans().empty())
	{
		info.description = Localise("CV_BUDGET_TOOLTIP_REPAY_LOAN_NO_LOAN");
		return info;
	}
	const CLoan& loan = *country.GetLoans().front();
	const CFixedPoint amount(loan.GetAmount());
	if (country.GetTreasury() < amount)
	{
		info.description = Localise2("CV_BUDGET_TOOLTIP_REPAY_LOAN_CANT_AFFORD", "VALUE1", std::to_string(loan.GetAmount()),
			"VALUE2", FixedPointToDisplayString(country.GetTreasury(), BUDGET_DECIMALS));
		return info;
	}
	// FromRaw sets the inner representation directly, so this factor is not the whole number 10
	// that CFixedPoint(10) would give.
	const CFixedPoint interestCost = loan.GetInterest() * CFixedPoint::FromRaw(10) * amount;
	info.description = Localise2("CV_BUDGET_TOOLTIP_REPAY_LOAN_DELAYED", "VALUE1", std::to_string(loan.GetAmount()),
		"VALUE2", FixedPointToShortString(interestCost));
	return info;
}

// Quotes amount, interest and prestige cost only when CanTakeLoan holds, the same test that
// enables the button and guards OnTakeLoan.
CTooltipInfo CCountryBudgetView::GetTakeLoanTooltip(const CCountry& country) const
{
	CTooltipInfo info;
	info.text = Localise("CV_BUDGET_TOOLTIP_TAKE_LOAN_INSTANT");
	if (!country.CanTakeLoan())
	{
		info.description = Localise("CV_BUDGET_TOOLTIP_TAKE_LOAN_CANT_TAKE");
		return info;
	}
	info.description = Localise3("CV_BUDGET_TOOLTIP_TAKE_LOAN_DELAYED", "AMOUNT",
		FixedPointToDisplayString(CFixedPoint(country.GetLoanAmount()), BUDGET_DECIMALS), "INTEREST",
		FixedPointToDisplayString(country.GetLoanInterest(), BUDGET_DECIMALS), "PRESTIGE",
		FixedPointToDisplayString(NCommandFields::GetLoanPrestigeCost(country), BUDGET_DECIMALS));
	return info;
}

CTooltipInfo CCountryBudgetView::GetTooltip(const CGuiObject& element)
{
	CTooltipInfo info;
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	if (country == nullptr)
		return info;
	const std::string name = element.GetTypeName();
	// The loop needs no break, because a name occurs only once in the table. None of these names
	// is handled by the branches below, so neither part overwrites the other.
	for (const auto& [elementName, key] : BUDGET_PLAIN_TOOLTIPS)
		if (name == elementName)
			info.text = Localise(key);
	const CLedger::ExpenseTable& expense = country->GetLedger().GetLastMonthExpense();
	if (name == "military_maintainance_value")
		info.text = Localise2("CV_BUDGET_TOOLTIP_MAINTAINANCE", "LAND",
			FixedPointToDisplayString(expense[EXPENSE_LAND_MAINTENANCE], BUDGET_DECIMALS), "NAVY",
			FixedPointToDisplayString(expense[EXPENSE_NAVAL_MAINTENANCE], BUDGET_DECIMALS));
	else if (name == "war_subsidies_value" || name == "subsidies_income_value")
	{
		// The expense line lists what the country pays, the income line what it receives; this one
		// flag picks both the heading and the lines.
		const bool given = name == "war_subsidies_value";
		info.text = Localise(given ? "CV_BUDGET_TOOLTIP_WAR_SUBSIDIES" : "CV_BUDGET_TOOLTIP_SUBSIDIES");
		info.description = GetSubsidyLines(*country, given);
	}
	else if (name == "repay_loan_button")
		info = GetRepayTooltip(*country);
	else if (name == "take_loan_button")
		info = GetTakeLoanTooltip(*country);
	return info;
}
