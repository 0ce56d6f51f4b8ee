// The list of listeners an event source (keyboard, mouse, application) reports to, one base class per kind of listener.
#pragma once

#include "core/List.h"

// An object serving several kinds of listeners derives from one CListenerList per kind and
// brings their operations together with using-declarations. The listeners are not owned;
// a listener added twice is held and notified twice.
template <class TListener>
class CListenerList
{
public:
	virtual ~CListenerList() = default;

	virtual void AddListener(TListener* listener)
	{
		m_Listeners.PushBack(listener);
	}

	// Removes the first registration of the listener; while a walk has the list locked it is only marked.
	virtual void RemoveListener(TListener* listener)
	{
		m_Listeners.RemoveValue(listener);
	}

	virtual TListener* GetDefaultListener() const
	{
		return nullptr;
	}

protected:
	// Walked from head to tail by the owner to notify; lock it around a walk that may remove listeners.
	CList<TListener*> m_Listeners;
};
