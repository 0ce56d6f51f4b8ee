// What a selection tells those listening to it: that its choice changed.
#pragma once

class CChoice;

class CChoiceListener
{
public:
	virtual ~CChoiceListener() = default;
	virtual void OnChoiceChanged(CChoice* choice) = 0;
};
