#pragma once
// The other-pilots worker: a thread that fetches the pilot list and reads it
// into pilot lines of its own. The main thread merges those lines into the
// records in the tick after the worker finished, so the records and the
// display store are only ever written on the main thread; the lines cross
// under a mutex. At most one worker runs at a time.

// Starts a fetch of the pilot list (or, offline, a read of the stored one):
// ThreadCNBDone is 0 until the tick merges the result. Main thread.
void start_cnb_worker();

// When the worker has finished: merges its list, then sets CnbError (the
// status of do_cnb), CnbTime (the tick's CurrentTime: the next fetch waits
// for it) and ThreadCNBDone. Nothing otherwise. Main thread, every tick.
void merge_cnb_list();

// Abandons a running fetch and waits for the worker at most timeout_ms; a
// worker still busy then is left behind (the program is ending). Main thread.
void stop_cnb_worker(int timeout_ms);

// True while a worker thread exists (started, not yet merged or stopped).
bool cnb_worker_active();
