// The pages that wait for the user's answer: a question or notice, a first-run step, a
// text entry, a chooser, an editor that asks before it drops its changes, and any page
// shown modally. Nothing may close them from outside; what would (the speed-camera
// alert) waits until they are answered.
#pragma once

class TPDAUIEngine;
class TPDAUIEngineElementPage;

bool AwaitsAnswer(TPDAUIEngineElementPage* page);
// Whether a page above the root page awaits its answer.
bool AnswerAwaited(TPDAUIEngine& uiEngine);
