#include "ai/AIController.h"

// The computer's plans and agents are built on this update; until they exist a day asks nothing of it.
void CAIController::Update()
{
}
