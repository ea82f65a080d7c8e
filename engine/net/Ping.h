#pragma once
// A reachability probe in flight, polled by the main thread: done once the host answered, failed
// once it is clear it will not. A probe that is neither is still waiting; the caller decides how long.
namespace engine {

class Ping {
public:
    virtual ~Ping() = default;
    virtual bool isDone() const = 0;
    virtual bool failed() const = 0;
    // Milliseconds the host took to answer, -1 until it has.
    virtual int time() const = 0;
};

}  // namespace engine
