#pragma once

#include <string>
#include <utility>
#include <variant>

namespace corvane
{

// The error half of a Result: a message meant for a person (a log line or the
// detail under a message box).
struct Error
{
    std::string message;
};

// A value or an error, for expected failures (missing file, corrupt chunk, full
// disk). Programming errors are assertions, never Results.
template <typename T>
class Result
{
public:
    Result(T value) : m_data(std::move(value))
    {
    }
    Result(Error error) : m_data(std::move(error))
    {
    }

    bool ok() const
    {
        return std::holds_alternative<T>(m_data);
    }
    explicit operator bool() const
    {
        return ok();
    }
    T& value()
    {
        return std::get<T>(m_data);
    }
    const T& value() const
    {
        return std::get<T>(m_data);
    }
    const std::string& error() const
    {
        return std::get<Error>(m_data).message;
    }

private:
    std::variant<T, Error> m_data;
};

// A Result without a value: success or an error message.
class Status
{
public:
    Status() = default;
    Status(Error error) : m_error(std::move(error.message)), m_failed(true)
    {
    }
    static Status success()
    {
        return {};
    }

    bool ok() const
    {
        return !m_failed;
    }
    explicit operator bool() const
    {
        return ok();
    }
    const std::string& error() const
    {
        return m_error;
    }

private:
    std::string m_error;
    bool m_failed = false;
};

} // namespace corvane
