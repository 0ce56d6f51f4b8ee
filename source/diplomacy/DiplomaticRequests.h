// The passes that answer the diplomatic actions waiting in the countries' pending lists: the local player's every
// frame, the tutorial's every day, and the computer's in a country's turn. Each empties the lists it walks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CCommand;
class CCountry;

namespace NDiplomaticRequests
{
// The local player's country: an automatically accepted request is accepted at once, every other action shows its
// request through the idler. Then the list is emptied.
void AnswerLocalPlayer();
// In the tutorial every computer-run country accepts each unanswered request that needs an answer, and its list is
// emptied.
void AnswerForTutorial();
// A computer-run country's turn: each unanswered request that needs an answer is accepted when it is accepted
// automatically, or when the draw (0 and up) modulo 100 is below its acceptance chance, and declined otherwise; the
// answers go to the outbox, in list order, and the list is emptied. A request of the country of index
// alwaysAcceptFrom (the yes-men switch) is accepted without a draw.
void AnswerForComputer(CCountry& country, const std::function<int32_t()>& draw,
	std::vector<std::unique_ptr<CCommand>>& outbox, int alwaysAcceptFrom = -1);
}
