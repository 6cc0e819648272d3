#pragma once

// What a host answers to a request a person can turn down: done, cancelled
// by the person, or not available because the part that does it is missing
// (a test, or a program built without it).
enum class HostAnswer { Done, Cancelled, NotAvailable };
