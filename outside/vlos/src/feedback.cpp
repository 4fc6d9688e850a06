// The progress interface's base: the defaults of its first two operations.
#include "vlos/vlos.h"

VLTaskFeedbackProtocol::VLTaskFeedbackProtocol(int16_t mode, int16_t flags)
    : mode_(mode), flags_(flags) {}

VLTaskFeedbackProtocol::~VLTaskFeedbackProtocol() = default;

int16_t VLTaskFeedbackProtocol::BeginTask() { return 0; }

void VLTaskFeedbackProtocol::EndTask() {}
