// A stretch of sea along the country's own coast that a patrol squadron sails: the sea provinces in the order they
// were found, and how many of the country's ports open onto them.
#pragma once

#include <vector>

class CAIPatrolRoute
{
public:
	std::vector<int> provinces;
	float score = 0.0f;
};
