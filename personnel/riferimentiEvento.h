#pragma once
// The Id that the references of a training event carry before the event has
// an Id of its own.
//
// An event that was never saved has an empty Id, and so do old entries of
// the employee file and renewal entries another event gave back. So that an
// unsaved event touches and renames only what its own operations added, it
// marks them with a provisional Id of its own, unique in this run. Such an Id
// starts with a control character that no record file can hold, and the
// employee file never stores it.

#include <string>

// A provisional Id no other event of this run has.
std::string nuovoRiferimentoProvvisorio();
bool eRiferimentoProvvisorio(const std::string& id);
