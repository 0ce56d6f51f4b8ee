// The two kinds of listeners that can register with the keyboard: for key presses and for typed characters.
#pragma once

class CKeyPress;

class CKeyDownListener
{
public:
	virtual ~CKeyDownListener() = default;
	virtual void OnKeyDown(const CKeyPress& press) = 0;
};

class CCharacterListener
{
public:
	virtual ~CCharacterListener() = default;
	virtual void OnCharacter(const CKeyPress& press) = 0;
};
